#include "TNumberKeyFilter.h"

#include "TTextUtils.h"

#include <QKeyEvent>
#include <QWidget>

TNumberKeyFilter::TNumberKeyFilter(QWidget* field, TKeyRule rule) : QObject(field), Rule(std::move(rule))
{
    field->installEventFilter(this);
}

TNumberKeyFilter* TNumberKeyFilter::Decimal(QWidget* field, bool allowMinus)
{
    return new TNumberKeyFilter(field, [allowMinus](QChar key) { return DecimalKey(key, allowMinus); });
}

TNumberKeyFilter* TNumberKeyFilter::Integer(QWidget* field, bool allowMinus)
{
    return new TNumberKeyFilter(field, [allowMinus](QChar key) { return IntegerKey(key, allowMinus); });
}

TNumberKeyFilter* TNumberKeyFilter::Hexadecimal(QWidget* field)
{
    return new TNumberKeyFilter(field, [](QChar key) { return HexadecimalKey(key); });
}

bool TNumberKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    QChar typed;
    if (key->key() == Qt::Key_Backspace)
        typed = QChar(BackspaceKey);
    else if (key->text().size() == 1 && key->text()[0].isPrint() &&
             !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        typed = key->text()[0];
    else
        return false; // not a typed character
    return !Rule(typed).has_value();
}
