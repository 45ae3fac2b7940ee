// The texts a ROM entry's row shows, one after another: the file name first, then what is
// known about its game.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace velmora::qt {

struct RowPart {
    // How a part stands out from the row: plain as the file name, quieter, or as a warning.
    enum class Tone { Plain, Dimmed, Warning };

    QString text;
    Tone tone = Tone::Plain;
    // The room before the part, in the font's average character widths.
    int gap = 3;
};

// The file name always comes first; the style draws it, and the parts after it follow.
using RowParts = QList<RowPart>;

}  // namespace velmora::qt

Q_DECLARE_METATYPE(velmora::qt::RowParts)
