// Building a window from its template, texts of controls by id, the modal run and its end.
#include "platform/qt/dialog_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "platform/qt/app_icon.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_rom_list.h"
#include "res/window_styles.h"

namespace velmora::qt {
namespace {

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// A style made of several bits counts only when all of them are set; one of two bits is not
// enough.
bool Has(std::uint32_t style, std::uint32_t bits) {
    return (style & bits) == bits;
}

// A label at its template place, widened when the font needs more room than the template's
// font did, so no text is clipped.
QLabel* MakeLabel(QWidget* parent, const ControlLayout& control, const QRect& box) {
    using namespace style;
    auto* label = new QLabel(Text(control.text), parent);
    label->setTextFormat(Qt::PlainText);
    // Horizontal and vertical alignment come from separate style bits and are combined.
    Qt::Alignment align = Has(control.style, kStaticCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    align |= Has(control.style, kStaticCenterImage) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(align);
    QRect fitted = box;
    const QSize needed = label->sizeHint();
    if (needed.width() > fitted.width()) {
        if (align & Qt::AlignHCenter) {
            // The extra width is split with the odd pixel on the left, so centred text stays
            // centred: box width 100 and needed width 121 move the left edge 11 pixels left, and
            // the label then ends 10 pixels further right.
            fitted.adjust(-(needed.width() - fitted.width() + 1) / 2, 0, 0, 0);
        }
        fitted.setWidth(needed.width());
    }
    // The height only ever grows from the template's.
    fitted.setHeight(std::max(fitted.height(), needed.height()));
    label->setGeometry(fitted);
    return label;
}

}  // namespace

DialogWidget::DialogWidget(const DialogLayout& layout, QWidget* owner)
    : DialogWidget(layout, owner, true) {}

// m_units is measured from the dialog's font, so every template coordinate scales with it.
DialogWidget::DialogWidget(const DialogLayout& layout, QWidget* owner, bool buildControls)
    : QDialog(owner), m_layout(layout), m_units(font()) {
    setWindowFlags(FlagsFor(layout));
    setWindowTitle(Text(layout.caption));
    if (buildControls) {
        BuildControls(this);
        // Only a window built here gets the template's fixed size; a subclass that builds its own
        // controls sizes itself.
        setFixedSize(m_units.Size(layout.width, layout.height));
    }
}

Qt::WindowFlags DialogWidget::FlagsFor(const DialogLayout& layout) {
    using namespace style;
    // An application window has a taskbar button of its own; a dialog belongs to its owner.
    Qt::WindowFlags flags = Has(layout.exStyle, kExAppWindow) ? Qt::Window : Qt::Dialog;
    // With CustomizeWindowHint the window manager shows only the decorations requested below.
    flags |= Qt::CustomizeWindowHint;
    if (Has(layout.style, kCaption)) {
        flags |= Qt::WindowTitleHint;
    }
    if (Has(layout.style, kSysMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Minimize and maximize buttons are asked for only when the system menu is; without it the
        // style bits for them are ignored.
        if (Has(layout.style, kMinimizeBox)) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if (Has(layout.style, kMaximizeBox)) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    // A template without a resizable frame gets a fixed-size window.
    if (!Has(layout.style, kThickFrame)) {
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    if (Has(layout.style, kSysModal)) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    return flags;
}

void DialogWidget::BuildControls(QWidget* parent) {
    QWidget* firstTabStop = nullptr;
    for (const ControlLayout& control : m_layout.controls) {
        QWidget* widget = BuildControl(parent, control);
        // A control whose template name is empty keeps no object name, so FindControl cannot find
        // it by id.
        if (control.name[0] != '\0') {
            widget->setObjectName(Text(control.name));
        }
        if (control.accessibleName != nullptr) {
            widget->setAccessibleName(Text(control.accessibleName));
        }
        // Template order decides which control gets the first focus: the earliest one marked as a
        // tab stop.
        if (firstTabStop == nullptr && Has(control.style, style::kTabStop)) {
            firstTabStop = widget;
        }
    }
    if (firstTabStop != nullptr) {
        firstTabStop->setFocus();
    }
}

QWidget* DialogWidget::BuildControl(QWidget* parent, const ControlLayout& control) {
    using namespace style;
    // The template's dialog units become pixels for the current font.
    const QRect box = m_units.Rect(control.x, control.y, control.width, control.height);
    switch (control.controlClass) {
        case ControlClass::Static: {
            if (control.iconId != 0) {
                // The icon keeps its own size at the template's place.
                auto* icon = new QLabel(parent);
                // An icon ignores the template's width and height and uses only its position.
                icon->setPixmap(AppIcon().pixmap(32, 32));
                icon->setGeometry(box.x(), box.y(), 32, 32);
                return icon;
            }
            return MakeLabel(parent, control, box);
        }
        case ControlClass::Button: {
            auto* button = new QPushButton(Text(control.text), parent);
            button->setGeometry(box);
            button->setDefault(Has(control.style, kDefPushButton));
            // The id is copied into the lambda so each button forwards its own command.
            const unsigned id = static_cast<unsigned>(control.id);
            connect(button, &QPushButton::clicked, this, [this, id] { Forward(id); });
            return button;
        }
        case ControlClass::Edit: {
            // A multi-line edit becomes an output pane; any other edit is a single line.
            if (Has(control.style, kEditMultiLine)) {
                auto* pane = new QtOutputPane(parent);
                pane->setGeometry(box);
                return pane;
            }
            auto* edit = new QLineEdit(parent);
            edit->setMaxLength(std::numeric_limits<int>::max());  // no ceiling on a path
            edit->setGeometry(box);
            return edit;
        }
        case ControlClass::ListBox: {
            auto* list = new QtRomList(parent);
            list->setGeometry(box);
            return list;
        }
    }
    // A control class not handled above yields no widget.
    return nullptr;
}

int DialogWidget::Run() {
    // EndDialog called before the run leaves its result here; the window is then never shown and
    // that result is returned.
    if (m_endedEarly) {
        return *m_endedEarly;
    }
    // m_running tells EndDialog whether to close the running window or store the result for a
    // later Run.
    m_running = true;
    const int result = exec();
    m_running = false;
    return result;
}

QWidget* DialogWidget::FindControl(int id) const {
    const QString name = Text(IdName(id));
    // Controls are found by object name, so an id with an empty name finds nothing.
    return name.isEmpty() ? nullptr : findChild<QWidget*>(name);
}

// An edit keeps the bytes it was given beside the text it shows them as, since bytes that are
// not UTF-8 have no text of their own; while the text is unchanged, the bytes are its value.
namespace {
constexpr char kBytesSet[] = "velmoraBytesSet";
constexpr char kTextShown[] = "velmoraTextShown";
}  // namespace

std::string DialogWidget::GetItemText(int id) const {
    QWidget* control = FindControl(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const QVariant shown = edit->property(kTextShown);
        // The stored bytes are returned only while the edit still shows the text SetItemText left;
        // once the user edits it, the shown text is converted to the local encoding instead.
        if (shown.isValid() && shown.toString() == edit->text()) {
            return edit->property(kBytesSet).toByteArray().toStdString();
        }
        return edit->text().toLocal8Bit().toStdString();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text().toLocal8Bit().toStdString();
    }
    return {};
}

void DialogWidget::SetItemText(int id, std::string_view text) {
    const QString value = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    QWidget* control = FindControl(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value);
        // The cursor goes to the start so the beginning of a long path is visible.
        edit->setCursorPosition(0);
        // The raw bytes are kept so bytes that do not decode in the local encoding come back from
        // GetItemText unchanged.
        edit->setProperty(kBytesSet, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        // The text is read back from the edit rather than taken from value, so the comparison in
        // GetItemText matches what the edit actually holds.
        edit->setProperty(kTextShown, edit->text());
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    }
}

void DialogWidget::EndDialog(int result) {
    if (m_running) {
        // done ends the modal exec, and Run then returns result.
        done(result);
    } else {
        m_endedEarly = result;
    }
}

void DialogWidget::Forward(unsigned id) {
    // Commands arriving before Bind, or with no dialog bound, are dropped.
    if (m_dialog != nullptr) {
        m_dialog->OnCommand(id);
    }
}

// The core decides what Cancel and OK do; the window never closes by itself.
void DialogWidget::reject() {
    // QDialog::reject is not called, so the window stays open until the core calls EndDialog.
    Forward(kIdCancel);
}
void DialogWidget::accept() {
    Forward(kIdOk);
}

}  // namespace velmora::qt
