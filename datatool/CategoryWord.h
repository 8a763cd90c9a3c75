#pragma once

#include <QString>

// The CATEGORY of "skyfolio-data add": a word that names one chart category. Letter case does not
// matter, nor do the dots of "I.A.C.".
namespace CategoryWord {

// Index 0..6 into ChartCategories, or -1 with error set (an unknown word, or a word of two
// captions such as "chart"); the error ends with the list of words.
int parse(const QString& word, QString& error);

// One line per category: its digit and every word that names it.
QString wordList();

} // namespace CategoryWord
