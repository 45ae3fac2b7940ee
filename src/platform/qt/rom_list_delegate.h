// Draws a ROM entry: its file name, and beside it, dimmed, the game's full name if known.
#pragma once

#include <QStyledItemDelegate>

namespace velmora::qt {

class RomListDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace velmora::qt
