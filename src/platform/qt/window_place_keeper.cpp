// The window manager decorates a window only once it is shown, and tells how a moment later;
// the place is reckoned with a guess first and checked again with the real decorations.
#include "platform/qt/window_place_keeper.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace velmora::qt {
namespace {

// How long the window manager may take to decorate the window once shown, in milliseconds.
constexpr int kDecorationsWait = 1000;

// The screens' areas without their panels, the primary first.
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

bool IsNormal(const QWidget& window) {
    return !(window.windowState() &
             (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

}  // namespace

WindowPlaceKeeper::WindowPlaceKeeper(QWidget& window, QSplitter& split)
    : QObject(&window), m_window(window), m_split(split) {
    m_window.installEventFilter(this);
    m_split.installEventFilter(this);
}

void WindowPlaceKeeper::OpenAt(const std::optional<WindowPlace>& kept) {
    // How much the title bar and borders add: as they were last time, else about a title bar.
    Size decorations{0, m_window.style()->pixelMetric(QStyle::PM_TitleBarHeight)};
    if (kept) {
        decorations = {std::max(0, kept->frame.width - kept->client.width),
                       std::max(0, kept->frame.height - kept->client.height)};
    }
    const QSize least = m_window.minimumSize();
    const WindowPlace place =
        PlaceWindow(kept, {least.width(), least.height()}, decorations, Screens());
    m_window.resize(place.client.width, place.client.height);
    m_window.move(place.frame.x, place.frame.y);
    m_asked = QPoint(place.frame.x, place.frame.y);
    if (!place.split.empty()) {
        m_split.setSizes(QList<int>(place.split.begin(), place.split.end()));
    }
    m_window.setWindowState(place.maximized ? m_window.windowState() | Qt::WindowMaximized
                                            : m_window.windowState() & ~Qt::WindowMaximized);
    m_normal = place;
}

// The split is kept as it is, or would be, at the normal size, to which the window returns
// first: a maximised window gives its list back three quarters of the height it gained.
WindowPlace WindowPlaceKeeper::Place() const {
    WindowPlace place = m_normal;
    place.maximized = m_window.isMaximized();
    const QList<int> sizes =
        SplitAfter(place.maximized ? m_normal.client.height - m_window.height() : 0);
    place.split.assign(sizes.begin(), sizes.end());
    return place;
}

std::optional<WindowPlace> WindowPlaceKeeper::Changed() {
    if (!m_window.isVisible()) {
        return std::nullopt;
    }
    NoteNormalPlace();
    const WindowPlace place = Place();
    return WindowPlaceValues(place) != m_openedAs ? std::optional(place) : std::nullopt;
}

// The splitter would share a change of height in proportion to the parts; the list takes
// three quarters of it instead, as far as the parts' least heights allow.
QList<int> WindowPlaceKeeper::SplitAfter(int change) const {
    QList<int> sizes = m_split.sizes();
    if (sizes.size() != 2) {
        return sizes;
    }
    const int least0 = m_split.widget(0)->minimumHeight();
    const int least1 = m_split.widget(1)->minimumHeight();
    const int total = sizes[0] + sizes[1] + change;
    sizes[0] = std::clamp(sizes[0] + change * 3 / 4, least0, std::max(least0, total - least1));
    sizes[1] = total - sizes[0];
    return sizes;
}

bool WindowPlaceKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_split && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        const int change = resize->size().height() - resize->oldSize().height();
        if (resize->oldSize().isValid() && change != 0) {
            m_split.setSizes(SplitAfter(change));
        }
    } else if (watched == &m_window) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                CheckPlace();
                NoteNormalPlace();
                break;
            case QEvent::Show:
                m_placeUnchecked = true;
                // Laid out by then; and decorations that are known already are used at once.
                QTimer::singleShot(0, this, [this] {
                    NoteOpenedPlace();
                    CheckPlace();
                });
                // A window manager that adds no decorations never says so.
                QTimer::singleShot(kDecorationsWait, this, [this] {
                    if (m_placeUnchecked) {
                        m_placeUnchecked = false;
                        KeepOnScreen();
                    }
                });
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The place to keep is the one the window has when it is neither maximised nor minimised.
void WindowPlaceKeeper::NoteNormalPlace() {
    if (m_window.isVisible() && IsNormal(m_window)) {
        m_normal.frame = RectOf(m_window.frameGeometry());
        m_normal.client = {m_window.width(), m_window.height()};
    }
}

// Once the window manager has told the decorations, the place is checked with them.
void WindowPlaceKeeper::CheckPlace() {
    if (m_placeUnchecked && m_window.isVisible() &&
        m_window.frameGeometry() != m_window.geometry()) {
        m_placeUnchecked = false;
        KeepOnScreen();
    }
}

// The place that OpenAt chose was reckoned with decorations that were only guessed: with the
// real ones, the whole window, title bar included, is on a screen, and where it was asked to
// be when that fits.
void WindowPlaceKeeper::KeepOnScreen() {
    if (IsNormal(m_window)) {
        const QRect frame = m_window.frameGeometry();
        const Size client{m_window.width(), m_window.height()};
        const Size decorations{frame.width() - client.width, frame.height() - client.height};
        const WindowPlace asked{
            {m_asked.x(), m_asked.y(), frame.width(), frame.height()}, client, false, {}};
        const WindowPlace place = PlaceWindow(
            asked, {m_window.minimumWidth(), m_window.minimumHeight()}, decorations, Screens());
        if (place.client.width != client.width || place.client.height != client.height) {
            m_window.resize(place.client.width, place.client.height);
        }
        if (place.frame.x != frame.x() || place.frame.y != frame.y()) {
            m_window.move(place.frame.x, place.frame.y);
        }
    }
    NoteOpenedPlace();
}

// What the window was opened as, once laid out and on its screen; what the user changes after
// that is what is kept.
void WindowPlaceKeeper::NoteOpenedPlace() {
    NoteNormalPlace();
    m_openedAs = WindowPlaceValues(Place());
}

}  // namespace velmora::qt
