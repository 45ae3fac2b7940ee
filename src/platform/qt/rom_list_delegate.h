// Draws a ROM entry's row: its file name as the style draws any entry, and after it, in the
// row's own colours, the rest of its parts.
#pragma once

#include <QStyledItemDelegate>

namespace velmora::qt {

class RomListDelegate final : public QStyledItemDelegate {
public:
    // The row's parts (RowParts) under this role.
    static constexpr int kRowPartsRole = Qt::UserRole + 2;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // As tall as a row of the plain list, whether a mark stands before the file name or not.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velmora::qt
