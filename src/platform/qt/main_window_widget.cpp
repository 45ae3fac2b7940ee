// The main window: built from its template below the menu built from the menu's table.
#include "platform/qt/main_window_widget.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/app_icon.h"
#include "platform/qt/main_menu.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_rom_list.h"
#include "platform/qt/template_area.h"
#include "platform/qt/window_place_keeper.h"
#include "res/resource.h"
#include "ui/velmora_dlg.h"

namespace velmora::qt {

MainWindowWidget::MainWindowWidget(QWidget* owner)
    : DialogWidget(*FindDialogLayout(IDD_VELMORA_DIALOG), owner, false) {
    // Unlike its template, the Linux main window grows: the template's size is its least.
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) &
                   ~Qt::MSWindowsFixedSizeDialogHint);
    auto* menuBar = new QMenuBar(this);
    m_commands = BuildMainMenu(*menuBar, MainMenuLayout(), MenuAdditions(),
                               [this](unsigned id) { Forward(id); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout keeps the menu bar above the client area, outside the template's coordinates.
    layout->setMenuBar(menuBar);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    layout->addWidget(m_client);
    // A right click on the window's background asks for a menu, answered by ShowBackgroundMenu.
    m_client->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_client, &QWidget::customContextMenuRequested, this,
            &MainWindowWidget::ShowBackgroundMenu);
    BuildClient();

    connect(m_romList, &QtRomList::EntryDoubleClicked, this, [this] {
        if (Dialog() != nullptr) {
            Dialog()->OnListDoubleClick(IDC_ROMLIST);
        }
    });
    // The window's least size is what the layout needs, and it opens at that size.
    setMinimumSize(minimumSizeHint());
    resize(minimumSize());
}

// The list with what stands above it, and the pane with its label, are the two parts of a
// splitter; its handle fills the template's gap between them. Both parts take the extra width,
// the list most of the extra height.
void MainWindowWidget::BuildClient() {
    const QSize client = Units().Size(Layout().width, Layout().height);
    m_client->setMinimumSize(client);
    const auto& controls = Layout().controls;
    // The template must hold the list, since its bottom edge decides which part each control goes
    // to.
    const auto list = std::find_if(controls.begin(), controls.end(),
                                   [](const ControlLayout& c) { return c.id == IDC_ROMLIST; });
    const int listBottom = list->y + list->height;
    // A control whose top lies above the list's bottom edge goes to the upper part; every other
    // control goes to the lower part.
    const auto isAbove = [listBottom](const ControlLayout& c) { return c.y < listBottom; };
    QRect top;
    QRect bottom;
    for (const ControlLayout& c : controls) {
        (isAbove(c) ? top : bottom) |= Units().Rect(c.x, c.y, c.width, c.height);
    }
    m_split = new QSplitter(Qt::Vertical, m_client);
    m_split->setObjectName(QStringLiteral("split"));
    m_split->setChildrenCollapsible(false);
    // QRect's bottom() is top plus height minus one, so the handle fills just the gap: an upper
    // part ending at y 199 and a lower part starting at y 206 give a handle 6 pixels high, and
    // never less than 1.
    m_split->setHandleWidth(std::max(1, bottom.top() - top.bottom() - 1));
    auto* upper = new TemplateArea(top, m_split);
    auto* lower = new TemplateArea(bottom, m_split);
    for (TemplateArea* area : {upper, lower}) {
        // Each part may shrink to half its template height but not below.
        area->setMinimumHeight(area->TemplateSize().height() / 2);
        m_split->addWidget(area);
    }
    auto* margins = new QVBoxLayout(m_client);
    // The margins put the splitter where the controls were in the template; right() is left plus
    // width minus one, so a client 500 wide with top.right() at 489 gets a right margin of 10.
    margins->setContentsMargins(top.left(), top.top(), client.width() - top.right() - 1,
                                client.height() - bottom.bottom() - 1);
    margins->addWidget(m_split);

    const auto areaOf = [&](const ControlLayout& c) { return isAbove(c) ? upper : lower; };
    const std::vector<QWidget*> built =
        BuildControls([&](const ControlLayout& c) -> QWidget* { return areaOf(c); });
    // built holds the controls in template order, so built[i] belongs to controls[i].
    for (std::size_t i = 0; i < built.size(); ++i) {
        // Only the list and the output pane stretch; every other control keeps its template size
        // within its part.
        const bool grows = controls[i].id == IDC_ROMLIST || controls[i].id == IDC_OUTPUT;
        areaOf(controls[i])
            ->Adopt(built[i],
                    grows ? TemplateArea::Growth::WidthAndHeight : TemplateArea::Growth::None);
    }
    m_split->setSizes({top.height(), bottom.height()});
    m_place = new WindowPlaceKeeper(*this, *m_split);
    // The list and the pane are found by the names BuildControls gave them from the template.
    m_romList = m_client->findChild<QtRomList*>(QString::fromUtf8(IdName(IDC_ROMLIST)));
    m_output = m_client->findChild<QtOutputPane*>(QString::fromUtf8(IdName(IDC_OUTPUT)));
}

void MainWindowWidget::OpenAt(const std::optional<WindowPlace>& kept) {
    m_place->OpenAt(kept);
}

WindowPlace MainWindowWidget::Place() const {
    return m_place->Place();
}

void MainWindowWidget::done(int result) {
    // A changed window place is reported through onClosing before the window closes.
    if (const std::optional<WindowPlace> changed = m_place->Changed(); changed && onClosing) {
        onClosing(*changed);
    }
    DialogWidget::done(result);
}

void MainWindowWidget::CheckMenuItem(unsigned id, bool checked) {
    const auto found = m_commands.find(id);
    // An id with no menu entry is ignored.
    if (found != m_commands.end()) {
        found->second->setChecked(checked);
    }
}

void MainWindowWidget::FocusControl(int id) {
    if (auto* control = findChild<QWidget*>(QString::fromUtf8(IdName(id)))) {
        // The window is activated only once it is shown, so an early focus request does not raise
        // a hidden window.
        if (isVisible()) {
            activateWindow();
        }
        control->setFocus(Qt::OtherFocusReason);
    }
}

OutputPane* MainWindowWidget::FindOutputPane(int id) {
    // Only the template's output pane and list are offered; any other id gives nothing.
    return id == IDC_OUTPUT ? m_output : nullptr;
}

RomList* MainWindowWidget::FindRomList(int id) {
    return id == IDC_ROMLIST ? m_romList : nullptr;
}

// Linux windows have no system menu; the window's background offers the entry instead.
bool MainWindowWidget::AppendSystemMenuEntry(unsigned id, std::string_view text) {
    // The entry is only remembered, and is shown when the background menu opens, so this always
    // succeeds.
    m_aboutEntryId = id;
    m_aboutEntryText = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

void MainWindowWidget::ShowBackgroundMenu(const QPoint& position) {
    CDialog* dialog = Dialog();
    // With no entry set or no dialog bound, a right click shows nothing.
    if (m_aboutEntryText.isEmpty() || dialog == nullptr) {
        return;
    }
    QMenu menu(this);
    QAction* about = menu.addAction(m_aboutEntryText);
    // exec blocks until the menu closes, and only choosing the entry sends the command.
    if (menu.exec(m_client->mapToGlobal(position)) == about) {
        dialog->OnSysCommand(m_aboutEntryId);
    }
}

void MainWindowWidget::SetIcons() {
    setWindowIcon(AppIcon());
}

// Enter is the dialog's OK whichever control has the focus; the list does not launch on it.
void MainWindowWidget::keyPressEvent(QKeyEvent* event) {
    // Enter on the keypad carries the keypad modifier and still counts as plain; any other
    // modifier lets the key through to the base class.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The key is consumed here, so neither the focused control nor QDialog's default button
        // sees it.
        Forward(kIdOk);
        return;
    }
    DialogWidget::keyPressEvent(event);
}

}  // namespace velmora::qt
