/*
 * Installs the program-wide look: FrmMainLayout's font substitutions, an application font from its
 * default face and point size, then ProgramStyle.
 */
#include "ui/main/ProgramLook.h"

#include "ui/ProgramStyle.h"
#include "ui/main/FrmMainLayout.h"

#include <QApplication>
#include <QFont>

namespace ProgramLook {

void install() {
    FrmMainLayout::installFontSubstitutions();
    QFont font(FrmMainLayout::drawnFace(FrmMainLayout::DefaultFont.face));
    font.setPointSizeF(FrmMainLayout::DefaultFont.points);
    QApplication::setFont(font);
    ProgramStyle::install();
}

} // namespace ProgramLook
