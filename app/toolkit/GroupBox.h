#pragma once

#include <QGroupBox>

// A group box: a plain frame under a title, which only frames other controls; they stand above
// it and take its mouse clicks. As a static text does, the title paints its own background, so
// the frame line of an enclosing group box does not show through it, and the frame leaves the
// window colour inside it, so static texts within it paint the colour around them.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    GroupBox(const QString& title, QWidget* parent = nullptr);

    // Where the title and the frame line are drawn, in the box's coordinates.
    [[nodiscard]] QRect TitleRect() const;
    [[nodiscard]] QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
