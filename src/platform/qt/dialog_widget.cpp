// Texts of controls by id, the modal run and its end.
#include "platform/qt/dialog_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/control_names.h"
#include "platform/qt/dialog_units.h"

namespace velmora::qt {

DialogWidget::DialogWidget(QWidget* owner) : QDialog(owner) {}

int DialogWidget::Run() {
    if (m_endedEarly) {
        return *m_endedEarly;
    }
    m_running = true;
    const int result = exec();
    m_running = false;
    return result;
}

QWidget* DialogWidget::FindControl(int id) const {
    const QString name = ControlName(id);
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
        edit->setCursorPosition(0);
        edit->setProperty(kBytesSet, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        edit->setProperty(kTextShown, edit->text());
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    }
}

void DialogWidget::EndDialog(int result) {
    if (m_running) {
        done(result);
    } else {
        m_endedEarly = result;
    }
}

void DialogWidget::Forward(unsigned id) {
    if (m_dialog != nullptr) {
        m_dialog->OnCommand(id);
    }
}

// The core decides what Cancel and OK do; the window never closes by itself.
void DialogWidget::reject() {
    Forward(kIdCancel);
}
void DialogWidget::accept() {
    Forward(kIdOk);
}

QLabel* DialogWidget::AddLabel(QWidget* parent, const QString& text, const QRect& box,
                               Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    QRect fitted = box;
    const QSize needed = label->sizeHint();
    if (needed.width() > fitted.width()) {
        if (align & Qt::AlignHCenter) {
            fitted.adjust(-(needed.width() - fitted.width() + 1) / 2, 0, 0, 0);
        }
        fitted.setWidth(needed.width());
    }
    fitted.setHeight(std::max(fitted.height(), needed.height()));
    label->setGeometry(fitted);
    return label;
}

QPushButton* DialogWidget::AddButton(QWidget* parent, int id, const QString& text,
                                     const DialogUnits& units, const QRect& dialogRect) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(ControlName(id));
    button->setGeometry(
        units.Rect(dialogRect.x(), dialogRect.y(), dialogRect.width(), dialogRect.height()));
    connect(button, &QPushButton::clicked, this, [this, id] { Forward(id); });
    return button;
}

}  // namespace velmora::qt
