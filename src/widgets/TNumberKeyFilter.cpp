#include "TNumberKeyFilter.h"

#include "TTextUtils.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace {
// The key rule applied to every character of a text that arrives at once. A
// change that brings in a refused character is refused; one that only takes
// characters away passes, so a box filled with a stored value that breaks
// the rule can still be mended.
class TKeyRuleValidator : public QValidator
{
public:
    TKeyRuleValidator(TNumberKeyFilter::TKeyRule rule, QLineEdit* edit)
        : QValidator(edit), Rule(std::move(rule))
    {
        Current = Refused(edit->text());
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { Current = Refused(text); });
    }
    State validate(QString& text, int&) const override
    {
        return Refused(text) > Current ? Invalid : Acceptable;
    }

private:
    int Refused(const QString& text) const
    {
        int n = 0;
        for (const QChar c : text)
            if (!Rule(c))
                ++n;
        return n;
    }

    TNumberKeyFilter::TKeyRule Rule;
    int Current = 0; // refused characters the box holds now
};
} // namespace

TNumberKeyFilter::TNumberKeyFilter(QWidget* field, TKeyRule rule) : QObject(field), Rule(std::move(rule))
{
    field->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->setValidator(new TKeyRuleValidator(Rule, edit));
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
