#pragma once
// The site tree's pictures, drawn rather than shipped: the four node images
// (needs publishing, published, and their selected forms) and the picture at
// the foot of the frame.

#include <QIcon>
#include <QPixmap>

class TSiteTreeImages
{
public:
    static constexpr int ImageSize = 16;

    // Image 0 to 3 in the order of TPageProps::TNodeImage.
    static QPixmap NodeImage(int index, qreal devicePixelRatio = 1.0);
    // The node icon of a page: its Selected mode holds the selected form, so
    // the view switches the picture with the selection by itself.
    static QIcon NodeIcon(bool needsPublishing);
    static QPixmap FootPicture();
};
