// The main window: built from its template below the menu built from the menu's table.
#include "platform/qt/main_window_widget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/app_icon.h"
#include "platform/qt/main_menu.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_rom_list.h"
#include "platform/qt/template_area.h"
#include "res/resource.h"
#include "ui/velmora_dlg.h"

namespace velmora::qt {

namespace {

// How long the window manager may take to decorate the window once shown, in milliseconds.
constexpr int kDecorationsWait = 1000;

QRect Union(const std::vector<QRect>& boxes) {
    QRect all;
    for (const QRect& box : boxes) {
        all = all.united(box);
    }
    return all;
}

std::vector<Rect> Screens() {
    std::vector<Rect> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const Rect rect{area.x(), area.y(), area.width(), area.height()};
        screens.insert(screen == primary ? screens.begin() : screens.end(), rect);
    }
    return screens;
}

Rect RectOf(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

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
    layout->setMenuBar(menuBar);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    layout->addWidget(m_client);
    m_client->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_client, &QWidget::customContextMenuRequested, this,
            &MainWindowWidget::ShowBackgroundMenu);
    BuildClient();

    connect(m_romList, &QtRomList::EntryDoubleClicked, this, [this] {
        if (Dialog() != nullptr) {
            Dialog()->OnListDoubleClick(IDC_ROMLIST);
        }
    });
    setMinimumSize(minimumSizeHint());
    resize(minimumSize());
}

// The list with what stands above it, and the pane with its label, are the two parts of a
// splitter; its handle fills the template's gap between them. Both parts take the extra width,
// the list most of the extra height.
void MainWindowWidget::BuildClient() {
    const QSize client = Units().Size(Layout().width, Layout().height);
    m_client->setMinimumSize(client);
    const ControlLayout* list = nullptr;
    for (const ControlLayout& control : Layout().controls) {
        if (control.id == IDC_ROMLIST) {
            list = &control;
        }
    }
    const int listBottom = list->y + list->height;
    std::vector<QRect> above;
    std::vector<QRect> below;
    for (const ControlLayout& control : Layout().controls) {
        const QRect box = Units().Rect(control.x, control.y, control.width, control.height);
        (control.y < listBottom ? above : below).push_back(box);
    }
    const QRect top = Union(above);
    const QRect bottom = Union(below);
    m_split = new QSplitter(Qt::Vertical, m_client);
    m_split->setObjectName(QStringLiteral("split"));
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(std::max(1, bottom.top() - top.bottom() - 1));
    auto* upper = new TemplateArea(top, m_split);
    auto* lower = new TemplateArea(bottom, m_split);
    m_split->addWidget(upper);
    m_split->addWidget(lower);
    m_split->installEventFilter(this);
    for (TemplateArea* area : {upper, lower}) {
        area->setMinimumHeight(area->TemplateSize().height() / 2);
    }
    auto* margins = new QVBoxLayout(m_client);
    margins->setContentsMargins(top.left(), top.top(), client.width() - top.right() - 1,
                                client.height() - bottom.bottom() - 1);
    margins->addWidget(m_split);

    const std::vector<QWidget*> controls =
        BuildControls([&](const ControlLayout& control) -> QWidget* {
            return control.y < listBottom ? upper : lower;
        });
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlLayout& control = Layout().controls[i];
        TemplateArea* area = control.y < listBottom ? upper : lower;
        const bool grows = control.id == IDC_ROMLIST || control.id == IDC_OUTPUT;
        area->Adopt(controls[i],
                    grows ? TemplateArea::Growth::WidthAndHeight : TemplateArea::Growth::None);
    }
    m_split->setSizes({top.height(), bottom.height()});
    m_romList = m_client->findChild<QtRomList*>(QString::fromUtf8(IdName(IDC_ROMLIST)));
    m_output = m_client->findChild<QtOutputPane*>(QString::fromUtf8(IdName(IDC_OUTPUT)));
}

// The splitter would share a change of height in proportion to the parts; the list takes
// three quarters of it instead, as far as the parts' least heights allow.
QList<int> MainWindowWidget::SplitAfter(int change) const {
    QList<int> sizes = m_split->sizes();
    if (sizes.size() != 2) {
        return sizes;
    }
    const int least0 = m_split->widget(0)->minimumHeight();
    const int least1 = m_split->widget(1)->minimumHeight();
    const int total = sizes[0] + sizes[1] + change;
    sizes[0] = std::clamp(sizes[0] + change * 3 / 4, least0, std::max(least0, total - least1));
    sizes[1] = total - sizes[0];
    return sizes;
}

bool MainWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_split && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        const int change = resize->size().height() - resize->oldSize().height();
        if (resize->oldSize().isValid() && change != 0) {
            m_split->setSizes(SplitAfter(change));
        }
    }
    return DialogWidget::eventFilter(watched, event);
}

void MainWindowWidget::OpenAt(const std::optional<WindowPlace>& kept) {
    // How much the title bar and borders add: as they were last time, else about a title bar.
    Size decorations{0, style()->pixelMetric(QStyle::PM_TitleBarHeight)};
    if (kept) {
        decorations = {std::max(0, kept->frame.width - kept->client.width),
                       std::max(0, kept->frame.height - kept->client.height)};
    }
    const QSize least = minimumSize();
    const WindowPlace place =
        PlaceWindow(kept, {least.width(), least.height()}, decorations, Screens());
    resize(place.client.width, place.client.height);
    move(place.frame.x, place.frame.y);
    m_asked = QPoint(place.frame.x, place.frame.y);
    if (!place.split.empty()) {
        m_split->setSizes(QList<int>(place.split.begin(), place.split.end()));
    }
    setWindowState(place.maximized ? windowState() | Qt::WindowMaximized
                                   : windowState() & ~Qt::WindowMaximized);
    m_normal = place;
}

// The split is kept as it is, or would be, at the normal size, to which the window returns
// first: a maximised window gives its list back three quarters of the height it gained.
WindowPlace MainWindowWidget::Place() const {
    WindowPlace place = m_normal;
    place.maximized = isMaximized();
    const QList<int> sizes = SplitAfter(place.maximized ? m_normal.client.height - height() : 0);
    place.split.assign(sizes.begin(), sizes.end());
    return place;
}

// The place to keep is the one the window has when it is neither maximised nor minimised.
void MainWindowWidget::NoteNormalPlace() {
    if (isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        m_normal.frame = RectOf(frameGeometry());
        m_normal.client = {width(), height()};
    }
}

void MainWindowWidget::moveEvent(QMoveEvent* event) {
    DialogWidget::moveEvent(event);
    CheckPlace();
    NoteNormalPlace();
}

void MainWindowWidget::resizeEvent(QResizeEvent* event) {
    DialogWidget::resizeEvent(event);
    CheckPlace();
    NoteNormalPlace();
}

void MainWindowWidget::showEvent(QShowEvent* event) {
    DialogWidget::showEvent(event);
    QTimer::singleShot(0, this, &MainWindowWidget::NoteOpenedPlace);
    m_placeUnchecked = true;
    // A window manager that adds no decorations never says so.
    QTimer::singleShot(kDecorationsWait, this, [this] {
        if (m_placeUnchecked) {
            m_placeUnchecked = false;
            KeepOnScreen();
        }
    });
}

// The window manager tells the decorations a moment after the window is shown; once it has,
// the place can be checked with the real title bar.
void MainWindowWidget::CheckPlace() {
    if (m_placeUnchecked && isVisible() && frameGeometry() != geometry()) {
        m_placeUnchecked = false;
        KeepOnScreen();
    }
}

// The place that OpenAt chose was reckoned with decorations that were only guessed: with the
// real ones, the whole window, title bar included, is on a screen, and where it was asked to
// be when that fits.
void MainWindowWidget::KeepOnScreen() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
        return;
    }
    const QRect frame = frameGeometry();
    const Size decorations{frame.width() - width(), frame.height() - height()};
    const WindowPlace asked{
        {m_asked.x(), m_asked.y(), width() + decorations.width, height() + decorations.height},
        {width(), height()},
        false,
        {}};
    const WindowPlace place =
        PlaceWindow(asked, {minimumWidth(), minimumHeight()}, decorations, Screens());
    if (place.client.width != width() || place.client.height != height()) {
        resize(place.client.width, place.client.height);
    }
    if (place.frame.x != frame.x() || place.frame.y != frame.y()) {
        move(place.frame.x, place.frame.y);
    }
    NoteOpenedPlace();
}

// What the window was opened as, once laid out and on its screen; what the user changes after
// that is what is kept.
void MainWindowWidget::NoteOpenedPlace() {
    NoteNormalPlace();
    m_openedAs = WindowPlaceValues(Place());
}

void MainWindowWidget::done(int result) {
    if (isVisible() && onClosing) {
        NoteNormalPlace();
        const WindowPlace place = Place();
        if (WindowPlaceValues(place) != m_openedAs) {
            onClosing(place);
        }
    }
    DialogWidget::done(result);
}

void MainWindowWidget::CheckMenuItem(unsigned id, bool checked) {
    const auto found = m_commands.find(id);
    if (found != m_commands.end()) {
        found->second->setChecked(checked);
    }
}

void MainWindowWidget::FocusControl(int id) {
    if (auto* control = findChild<QWidget*>(QString::fromUtf8(IdName(id)))) {
        if (isVisible()) {
            activateWindow();
        }
        control->setFocus(Qt::OtherFocusReason);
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
