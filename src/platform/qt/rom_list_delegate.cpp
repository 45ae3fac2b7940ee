// The file name keeps the style's own drawing; the full name follows it in a quieter colour.
#include "platform/qt/rom_list_delegate.h"

#include <QApplication>
#include <QPainter>

#include "platform/qt/qt_rom_list.h"

namespace velmora::qt {
namespace {

// The two names stand this many average characters apart.
constexpr int kGapInCharacters = 3;

}  // namespace

void RomListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QString fullName = index.data(RomListModel::kFullNameRole).toString();
    if (fullName.isEmpty()) {
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* view = option.widget;
    const QStyle* style = view != nullptr ? view->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    const int nameWidth = item.fontMetrics.horizontalAdvance(item.text);
    QRect rest = textRect;
    rest.setLeft(textRect.left() + nameWidth +
                 kGapInCharacters * item.fontMetrics.averageCharWidth());
    if (rest.width() <= 0) {
        return;
    }
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    colour.setAlphaF(selected ? 0.75f : 0.55f);
    painter->save();
    painter->setPen(colour);
    painter->setFont(item.font);
    painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      item.fontMetrics.elidedText(fullName, Qt::ElideRight, rest.width()));
    painter->restore();
}

}  // namespace velmora::qt
