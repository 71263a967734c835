#pragma once
// Limits what may be typed into a number field with one of the key filters of
// TTextUtils.h. Typed characters are filtered as keys (cursor keys, Delete
// and shortcuts such as Ctrl+C pass as before); text pasted or dropped into
// a line edit (or an editable combo box) loses the characters the rule
// refuses.

#include <QChar>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

class TNumberKeyFilter : public QObject
{
    Q_OBJECT
public:
    using TKeyRule = std::function<std::optional<QChar>(QChar)>;

    // Installs itself on the field and is owned by it.
    TNumberKeyFilter(QWidget* field, TKeyRule rule);

    static TNumberKeyFilter* Decimal(QWidget* field, bool allowMinus);
    static TNumberKeyFilter* Integer(QWidget* field, bool allowMinus);
    static TNumberKeyFilter* Hexadecimal(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TKeyRule Rule;

    // The characters of text the rule accepts.
    QString Kept(const QString& text) const;
};
