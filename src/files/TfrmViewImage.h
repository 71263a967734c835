#pragma once
// Shows a website image's thumbnail: a 150 x 150 picture above OK. Until a
// picture is set it shows its own placeholder.

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QSpacerItem;

class TfrmViewImage : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmViewImage(QWidget* parent = nullptr);

    // Scaled down to fit the picture box when larger, centred when smaller.
    void SetPicture(const QImage& image);
    bool HasPicture() const { return FHasPicture; }

    QLabel* imgPicture;
    QPushButton* btnOk;

protected:
    // The window is as wide as its caption needs (the file's name is in it),
    // or the title bar would clip it.
    void changeEvent(QEvent* e) override;

private:
    bool FHasPicture = false;
    QSpacerItem* FTitleRoom;
};
