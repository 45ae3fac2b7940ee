// Styles differ in how wide they make the text box of an entry: some give the whole row, some
// only what the entry's own text needs. So the parts after the file name are placed from where
// the text starts and the row ends, never from the box's width, and are drawn with the
// palette's colours, which every style sets.
#include "platform/qt/rom_list_delegate.h"

#include <QApplication>
#include <QPainter>

#include "platform/qt/row_parts.h"

namespace velmora::qt {
namespace {

QColor ColourOf(const QStyleOptionViewItem& item, RowPart::Tone tone) {
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        !item.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
        : item.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                    : QPalette::Inactive;
    QColor colour =
        item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    if (tone == RowPart::Tone::Dimmed) {
        colour.setAlphaF(selected ? 0.75f : 0.6f);
    } else if (tone == RowPart::Tone::Warning && !selected) {
        // A red that reads on the palette's base, light or dark.
        const bool darkBase = item.palette.color(group, QPalette::Base).lightness() < 128;
        colour = darkBase ? QColor(0xff, 0x7a, 0x6e) : QColor(0xb3, 0x26, 0x1e);
    }
    return colour;
}

}  // namespace

QSize RomListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    if (!plain.features.testFlag(QStyleOptionViewItem::HasDecoration)) {
        return size;
    }
    plain.features &= ~QStyleOptionViewItem::HasDecoration;
    plain.icon = QIcon();
    const QWidget* view = option.widget;
    const QStyle* style = view != nullptr ? view->style() : QApplication::style();
    size.setHeight(
        style->sizeFromContents(QStyle::CT_ItemViewItem, &plain, QSize(), view).height());
    return size;
}

void RomListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const RowParts parts = index.data(kRowPartsRole).value<RowParts>();
    if (parts.size() < 2) {
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* view = option.widget;
    const QStyle* style = view != nullptr ? view->style() : QApplication::style();
    const QRect textBox = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    // The margin the common style keeps on either side of an entry's text.
    const int right =
        option.rect.right() - style->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, view) - 1;
    const QFontMetrics& metrics = item.fontMetrics;
    int x = textBox.left() + metrics.horizontalAdvance(item.text);
    painter->save();
    painter->setFont(item.font);
    for (qsizetype i = 1; i < parts.size() && x < right; ++i) {
        const RowPart& part = parts[i];
        x += part.gap * metrics.averageCharWidth();
        const int room = right - x;
        if (room <= 0) {
            break;
        }
        const QString shown = metrics.elidedText(part.text, Qt::ElideRight, room);
        painter->setPen(ColourOf(item, part.tone));
        const QRect box(x, textBox.top(), room, textBox.height());
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        x += metrics.horizontalAdvance(shown);
    }
    painter->restore();
}

}  // namespace velmora::qt
