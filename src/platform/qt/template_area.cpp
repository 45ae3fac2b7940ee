// Labels keep their size; a control that grows keeps its distance to the area's edges.
#include "platform/qt/template_area.h"

namespace velmora::qt {

TemplateArea::TemplateArea(const QRect& box, QWidget* parent) : QWidget(parent), m_box(box) {
    resize(box.size());
}

void TemplateArea::Adopt(QWidget* control, Growth growth) {
    m_controls.push_back({control, control->geometry().translated(-m_box.topLeft()), growth});
    Place(m_controls.back());
}

void TemplateArea::Place(const Placed& placed) const {
    const QSize extra = size() - m_box.size();
    QRect box = placed.box;
    if (placed.growth == Growth::WidthAndHeight) {
        box.setSize(box.size() + extra);
    }
    placed.control->setGeometry(box);
}

void TemplateArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const Placed& placed : m_controls) {
        Place(placed);
    }
}

}  // namespace velmora::qt
