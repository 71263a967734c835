#pragma once
// The picture shown while nobody is logged in. Its "log in" area reacts to
// the pointer and starts a login when clicked.

#include <QWidget>

class TSplashPicture : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PictureWidth = 598;
    static constexpr int PictureHeight = 348;

    explicit TSplashPicture(QWidget* parent);

    // Whether a point of the picture lies in its log-in area.
    static bool InHotArea(const QPoint& picturePoint);
    // The picture's top-left corner in this widget: it stays centred.
    QPoint PictureOrigin() const;

    // While set (a login is under way) the picture does not react.
    bool Inert = false;

signals:
    void LoginClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
