#pragma once
// Keeps an article's slug in URL-name form and, until the user types into
// the slug box, derived from the title. Used by the article editor and the
// new-article wizard.

#include <QObject>

#include <functional>

class QLineEdit;

class TSlugFollower : public QObject
{
    Q_OBJECT
public:
    // Owned by the slug box.
    TSlugFollower(QLineEdit& title, QLineEdit& slug);

    bool Following() const { return FFollowing; }
    void SetFollowing(bool following) { FFollowing = following; }
    // While it answers true (a window filling its controls) the title's
    // changes leave the slug alone.
    std::function<bool()> Suspended;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& Title;
    QLineEdit& Slug;
    bool FFollowing = true;
};
