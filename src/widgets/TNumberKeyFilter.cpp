#include "TNumberKeyFilter.h"

#include "TTextUtils.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

TNumberKeyFilter::TNumberKeyFilter(QWidget* field, TKeyRule rule) : QObject(field), Rule(std::move(rule))
{
    field->installEventFilter(this);
    // Text that arrives whole (pasted, dropped) passes no key filter: what
    // the rule would not let through is dropped from it.
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field))
        edit = combo->lineEdit();
    if (edit)
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            const QString kept = Kept(text);
            if (kept == text)
                return;
            const int at = edit->cursorPosition() - static_cast<int>(text.size() - kept.size());
            edit->setText(kept);
            edit->setCursorPosition(std::max(0, at));
        });
}

QString TNumberKeyFilter::Kept(const QString& text) const
{
    QString kept;
    for (const QChar c : text)
        if (Rule(c).has_value())
            kept += c;
    return kept;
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
