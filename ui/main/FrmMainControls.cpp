#include "ui/main/FrmMainControls.h"

#include "ui/BakedPicture.h"
#include "ui/Twips.h"
#include "ui/main/FrmMainLayout.h"
#include "ui/main/SlotLabel.h"
#include "ui/main/UpperCaseLineEdit.h"
#include "ui/main/WrappedLabel.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <utility>

using FrmMainLayout::Colour;
using FrmMainLayout::ControlSpec;
using FrmMainLayout::FontSpec;
using FrmMainLayout::Kind;
namespace Name = FrmMainLayout::Name;

namespace {

// Buttons show their picture at this size, above the caption (the Exit bitmap is shrunk to it so
// that the caption still fits the button).
constexpr QSize ButtonPictureSize(32, 32);

QColor resolve(const Colour& colour) {
    switch (colour.source) {
    case Colour::Source::Rgb:
        return QColor::fromRgb(colour.rgb);
    case Colour::Source::System:
        return QGuiApplication::palette().color(colour.role);
    case Colour::Source::Default:
        break;
    }
    return {};
}

// Every attribute is set, so no control takes over a part of its panel's caption font.
QFont makeFont(const FontSpec& given) {
    const FontSpec& used = given.face ? given : FrmMainLayout::DefaultFont;
    QFont font;
    font.setFamily(FrmMainLayout::drawnFace(used.face));
    font.setPointSizeF(used.points);
    font.setBold(used.bold);
    font.setUnderline(used.underline);
    font.setItalic(false);
    return font;
}

QPalette::ColorRole textRole(Kind kind) {
    switch (kind) {
    case Kind::TextBox:
        return QPalette::Text;
    case Kind::PictureButton:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

QLabel* makeLabel(const ControlSpec& row, QWidget* parent) {
    QLabel* label = nullptr;
    if (row.kind == Kind::Label) {
        label = new WrappedLabel(QString::fromUtf8(row.caption), parent);
    } else if (row.kind == Kind::Slot) {
        label = new SlotLabel(QString::fromUtf8(row.caption), parent);
    } else {
        label = new QLabel(QString::fromUtf8(row.caption), parent);
    }
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(row.alignment);
    // Headings and panel texts wrap at their width; a data slot keeps one line and cuts off
    // what does not fit.
    label->setWordWrap(row.kind == Kind::Label);
    if (row.kind == Kind::Slot) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
        label->setAccessibleDescription(FrmMainLayout::slotDescription(row.index));
    }
    return label;
}

// A stretched picture is read at the size of its box, which it fills (baked at that size on a
// screen of 96 dots per inch): the large banner then costs no full-size image in memory and no
// scaling when it is painted. The pixmap keeps the picture's own format, so that it is not copied
// out at four bytes a pixel; the label scales it only on a screen with more pixels than that.
QLabel* makePicture(const ControlSpec& row, QWidget* parent, qreal dpi) {
    auto* picture = new QLabel(parent);
    const QSize box = Twips::toPixels(0, 0, row.width, row.height, dpi).size();
    const QImage image = BakedPicture::read(QString::fromLatin1(row.picture), row.stretch ? box : QSize());
    picture->setPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    picture->setScaledContents(row.stretch && (image.size() != box || picture->devicePixelRatioF() > 1.0));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

QToolButton* makePictureButton(const ControlSpec& row, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(QIcon(QPixmap::fromImage(BakedPicture::read(QString::fromLatin1(row.picture)))));
    button->setIconSize(ButtonPictureSize);
    button->setText(QString::fromUtf8(row.caption));
    return button;
}

QWidget* makeWidget(const ControlSpec& row, QWidget* parent, qreal dpi) {
    switch (row.kind) {
    case Kind::Frame:
        return new QGroupBox(QString::fromUtf8(row.caption), parent);
    case Kind::Label:
    case Kind::Slot:
        return makeLabel(row, parent);
    case Kind::TextBox: {
        auto* box = new UpperCaseLineEdit(parent);
        box->setMaxLength(row.maxLength);
        box->setAlignment(row.alignment);
        return box;
    }
    case Kind::PictureButton:
        return makePictureButton(row, parent);
    case Kind::Option:
        return new QRadioButton(QString::fromUtf8(row.caption), parent);
    case Kind::Picture:
        return makePicture(row, parent, dpi);
    case Kind::PictureBox: {
        auto* box = new QWidget(parent);
        box->setFocusPolicy(Qt::TabFocus);
        return box;
    }
    case Kind::Viewer: // made by the window's ViewerFactory
        break;
    }
    return nullptr;
}

void applyLook(const ControlSpec& row, QWidget* widget, qreal dpi) {
    WindowLayout::place(*widget, row, dpi);
    widget->setFont(makeFont(row.font));
    QPalette palette = widget->palette();
    if (const QColor back = resolve(row.back); back.isValid()) {
        palette.setColor(QPalette::Window, back);
        widget->setAutoFillBackground(true);
    }
    if (const QColor fore = resolve(row.fore); fore.isValid()) {
        palette.setColor(textRole(row.kind), fore);
    }
    widget->setPalette(palette);
    if (*row.toolTip) {
        widget->setToolTip(QString::fromUtf8(row.toolTip));
    }
    // A data slot is named by its text, which is what a screen reader should read out.
    if (row.kind != Kind::Slot) {
        widget->setAccessibleName(row.accessibleText());
    }
    if (*row.cursor) {
        widget->setCursor(
            QCursor(QPixmap::fromImage(BakedPicture::read(QString::fromLatin1(row.cursor))), row.hotX, row.hotY));
    }
    widget->setEnabled(row.enabled);
    if (!row.visible) {
        widget->setVisible(false);
    }
}

// Keeps the control the table made under a name (and index, in a group); a table without it, or
// with a control of another kind under that name, is a mistake of the program's own that no
// window can survive.
template <class Control>
void keep(const QHash<QString, QWidget*>& made, const char* name, int index, Control*& member) {
    const QString objectName = ControlSpec{.name = name, .index = index}.objectName();
    member = qobject_cast<Control*>(made.value(objectName));
    if (!member) {
        qFatal("frmMain's layout has no %s of the kind its handlers use", qPrintable(objectName));
    }
}

template <class Control> void keep(const QHash<QString, QWidget*>& made, const char* name, Control*& member) {
    keep(made, name, -1, member);
}

} // namespace

FrmMainControls::FrmMainControls(QWidget* window, const ViewerFactory& makeViewer) {
    SlotLabel::installAccessibility();
    const qreal dpi = Twips::screenDpi();
    // Every control made, by objectName, while the table is read.
    QHash<QString, QWidget*> controls;
    std::vector<std::pair<int, QWidget*>> focusOrder;
    for (const ControlSpec& row : FrmMainLayout::controls()) {
        QWidget* parent = row.container ? controls.value(QString::fromLatin1(row.container)) : window;
        Q_ASSERT_X(parent, "FrmMainControls", row.container);
        QWidget* widget = nullptr;
        if (row.kind == Kind::Viewer) {
            m_viewer = makeViewer(parent, Twips::toPixels(FrmMainLayout::clippedViewerHeight(), dpi));
            widget = m_viewer->widget();
        } else {
            widget = makeWidget(row, parent, dpi);
        }
        applyLook(row, widget, dpi);
        controls.insert(widget->objectName(), widget);
        if (row.kind == Kind::Slot) {
            m_slots.at(static_cast<size_t>(row.index)) = static_cast<QLabel*>(widget);
        } else if (row.kind == Kind::Option) {
            m_options.at(static_cast<size_t>(row.index)) = static_cast<QRadioButton*>(widget);
        } else if (row.kind == Kind::TextBox) {
            m_txtIcao = static_cast<UpperCaseLineEdit*>(widget);
        }
        if (row.tabIndex >= 0 && widget->focusPolicy() & Qt::TabFocus) {
            focusOrder.emplace_back(row.tabIndex, widget);
        }
    }
    std::stable_sort(focusOrder.begin(), focusOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < focusOrder.size(); ++i) {
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    }
    keep(controls, Name::Frame1, Frame1);
    keep(controls, Name::Frame3, Frame3);
    keep(controls, Name::Frame4, Frame4);
    keep(controls, Name::Frame5, Frame5);
    keep(controls, Name::Frame6, Frame6);
    keep(controls, Name::fraUscita, fraUscita);
    keep(controls, Name::Image2, Image2);
    keep(controls, Name::Picture1, Picture1);
    keep(controls, Name::cmdElabora, cmdElabora);
    keep(controls, Name::cmdClean, cmdClean);
    keep(controls, Name::cmdStampa, cmdStampa);
    keep(controls, Name::cmdExit, cmdExit);
    keep(controls, Name::cmdInfo, cmdInfo);
    keep(controls, Name::cmdLink, cmdLink);
    keep(controls, Name::Command2, Command2);
    keep(controls, Name::Label4, 0, Label4[0]);
    keep(controls, Name::Label4, 1, Label4[1]);
}
