#pragma once

#include <QLabel>

// A plain-text label wrapped at its width in which blanks keep their width at the end of a line
// too, so that a run of blanks pushes the words after it down instead of hanging past the edge.
//
// A long run of blanks separates paragraphs: the about text was written for a font whose blanks
// filled the rest of the line and the next, leaving the gap where the e-mail label lies. Whatever
// the font, such a run ends its line and leaves one empty line before the text after it.
class WrappedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The paragraphs of `text`: the parts between runs of eight blanks or more.
    static QStringList paragraphs(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};
