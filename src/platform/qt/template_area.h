// A part of a window laid out by its template that can grow: its controls keep their template
// places, and those told to grow take the extra width and height.
#pragma once

#include <QWidget>
#include <vector>

namespace velmora::qt {

class TemplateArea final : public QWidget {
public:
    enum class Growth { None, WidthAndHeight };

    // The area covers box of its parent's template, in pixels.
    TemplateArea(const QRect& box, QWidget* parent);

    // Places control, a child of this area made at its place in the whole template.
    void Adopt(QWidget* control, Growth growth);
    // The area's size in the template.
    QSize TemplateSize() const { return m_box.size(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QWidget* control;
        QRect box;  // in the area, at its template size
        Growth growth;
    };

    void Place(const Placed& placed) const;

    QRect m_box;
    std::vector<Placed> m_controls;
};

}  // namespace velmora::qt
