#pragma once

#include <QLabel>

// A plain-text label wrapped at its width in which blanks keep their width at the end of a line
// too, so that a run of blanks pushes the words after it down instead of hanging past the edge.
class WrappedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
