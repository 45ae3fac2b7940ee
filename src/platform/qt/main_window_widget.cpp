// The main window: built from its template below the menu built from the menu's table.
#include "platform/qt/main_window_widget.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/app_icon.h"
#include "platform/qt/main_menu.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_rom_list.h"
#include "res/resource.h"
#include "ui/velmora_dlg.h"

namespace velmora::qt {

MainWindowWidget::MainWindowWidget(QWidget* owner)
    : DialogWidget(*FindDialogLayout(IDD_VELMORA_DIALOG), owner, false) {
    auto* menuBar = new QMenuBar(this);
    m_commands = BuildMainMenu(*menuBar, MainMenuLayout(), MenuAdditions(),
                               [this](unsigned id) { Forward(id); });
    const int menuHeight = menuBar->sizeHint().height();
    const QSize client = Units().Size(Layout().width, Layout().height);
    menuBar->setGeometry(0, 0, client.width(), menuHeight);

    m_client = new QWidget(this);
    m_client->setGeometry(0, menuHeight, client.width(), client.height());
    m_client->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_client, &QWidget::customContextMenuRequested, this,
            &MainWindowWidget::ShowBackgroundMenu);

    BuildControls(m_client);
    m_romList = m_client->findChild<QtRomList*>(QString::fromUtf8(IdName(IDC_ROMLIST)));
    m_output = m_client->findChild<QtOutputPane*>(QString::fromUtf8(IdName(IDC_OUTPUT)));
    connect(m_romList, &QtRomList::EntryDoubleClicked, this, [this] {
        if (Dialog() != nullptr) {
            Dialog()->OnListDoubleClick(IDC_ROMLIST);
        }
    });
    setFixedSize(client.width(), client.height() + menuHeight);
}

void MainWindowWidget::CheckMenuItem(unsigned id, bool checked) {
    const auto found = m_commands.find(id);
    if (found != m_commands.end()) {
        found->second->setChecked(checked);
    }
}

OutputPane* MainWindowWidget::FindOutputPane(int id) {
    return id == IDC_OUTPUT ? m_output : nullptr;
}

RomList* MainWindowWidget::FindRomList(int id) {
    return id == IDC_ROMLIST ? m_romList : nullptr;
}

// Linux windows have no system menu; the window's background offers the entry instead.
bool MainWindowWidget::AppendSystemMenuEntry(unsigned id, std::string_view text) {
    m_aboutEntryId = id;
    m_aboutEntryText = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

void MainWindowWidget::ShowBackgroundMenu(const QPoint& position) {
    CDialog* dialog = Dialog();
    if (m_aboutEntryText.isEmpty() || dialog == nullptr) {
        return;
    }
    QMenu menu(this);
    QAction* about = menu.addAction(m_aboutEntryText);
    if (menu.exec(m_client->mapToGlobal(position)) == about) {
        dialog->OnSysCommand(m_aboutEntryId);
    }
}

void MainWindowWidget::SetIcons() {
    setWindowIcon(AppIcon());
}

// Enter is the dialog's OK whichever control has the focus; the list does not launch on it.
void MainWindowWidget::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Forward(kIdOk);
        return;
    }
    DialogWidget::keyPressEvent(event);
}

}  // namespace velmora::qt
