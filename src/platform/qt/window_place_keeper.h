// Where the main window opens and what of its place is worth keeping: it watches the window
// and its splitter, and applies the core's placing rules with the desktop's screens.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <optional>

#include "ui/window_place.h"

class QSplitter;
class QWidget;

namespace velmora::qt {

class WindowPlaceKeeper final : public QObject {
public:
    // Watches window, whose split has two parts, the first the one that grows most.
    WindowPlaceKeeper(QWidget& window, QSplitter& split);

    // Puts the window, before it is shown, where kept says when that fits on a screen now,
    // else centred; kept's maximised state and split return either way.
    void OpenAt(const std::optional<WindowPlace>& kept);
    // Where the window is, as a later run should open it.
    WindowPlace Place() const;
    // That place, when the user has changed it since the window opened.
    std::optional<WindowPlace> Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts' heights once the split's height has changed by change.
    QList<int> SplitAfter(int change) const;
    void NoteNormalPlace();
    void CheckPlace();
    void KeepOnScreen();
    void NoteOpenedPlace();

    QWidget& m_window;
    QSplitter& m_split;
    WindowPlace m_normal;           // the place the window has, or last had, when not maximised
    QPoint m_asked;                 // where OpenAt put the frame's top left corner
    bool m_placeUnchecked = false;  // shown, but not yet checked with its real decorations
    SectionValues m_openedAs;       // the place as the window opened
};

}  // namespace velmora::qt
