/*
 * Ties a title box to a slug box. While following is on, the slug is rewritten from the title;
 * every slug text is cleaned to URL-name form; and a key press in the slug box turns following
 * off.
 */
#include "TSlugFollower.h"

#include "TNameRules.h"

#include <QKeyEvent>
#include <QLineEdit>

TSlugFollower::TSlugFollower(QLineEdit& title, QLineEdit& slug) : QObject(&slug), Title(title), Slug(slug)
{
    slug.installEventFilter(this);
    connect(&title, &QLineEdit::textChanged, this, [this](const QString& text) {
        // An unset Suspended counts as not suspended.
        if (FFollowing && !(Suspended && Suspended()))
            Slug.setText(CleanUrlName(text));
    });
    connect(&slug, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString clean = CleanUrlName(text);
        if (clean == text)
            return;
        // Typed, pasted or loaded: the box only ever holds a URL name.
        const int cursor = Slug.cursorPosition() - (text.size() - clean.size());
        Slug.setText(clean);
        Slug.setCursorPosition(qBound(0, cursor, clean.size()));
    });
}

bool TSlugFollower::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &Slug && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Keys that only modify others or move the focus leave following on. Any other key, even
        // an arrow, turns it off.
        const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                                  key == Qt::Key_Meta || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (!modifierOnly)
            FFollowing = false;
    }
    // The event is still passed on, so the box handles the key as usual.
    return QObject::eventFilter(watched, event);
}
