#pragma once
// Limits what may be typed into a number field with one of the key filters of
// TTextUtils.h. Only typed characters are filtered: cursor keys, Delete and
// shortcuts such as Ctrl+C pass as before. A text box gets the same rule for
// pasted and dropped text, which is refused whole when any character of it
// would be refused as a key.

#include <QChar>
#include <QObject>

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
};
