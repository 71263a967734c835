#pragma once
// What the tests of the product windows share: running a command, finding a
// window, and doing what another user's client does. They need only the
// module host, so the tests on a test host and those on the main window
// share them.

#include "TWidgetFinder.h"

#include <QApplication>
#include <QMap>
#include <QWidget>

#include <gtest/gtest.h>

class QLineEdit;
class TfrmProducts;
class TfrmShopConfig;

class TModuleHost;

class TProductsSteps
{
public:
    virtual ~TProductsSteps() = default;

protected:
    virtual TModuleHost& ModuleHost() = 0;

    // Runs a menu command of the main window by the item's objectName.
    void Command(const char* itemName);
    // The top-level window of that name and class; nullptr (and a failure)
    // when there is none.
    template <class W> W* TopLevel(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name))
                if (auto* found = qobject_cast<W*>(w))
                    return found;
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }
    // "Products..." as a user chooses it.
    TfrmProducts* OpenProducts();
    TfrmShopConfig* OpenSetUp();
    // Makes the window the active one, so that keys go to it.
    static void Activate(QWidget* window);

    // Types into a box as the user does, replacing its text.
    static void Retype(QLineEdit* box, const QString& text);

    // The id of the product of that name; 0 when none.
    int ProductId(const QString& name);
    // A product as the service has it, by field name.
    QMap<QString, QString> ServerProduct(int id);
    // What another user's client does: saves the product with one field
    // changed.
    void SaveAsAnotherUser(int productId, const QString& field, const QString& value);
    // The same for the set-up: saves it with one value changed.
    void SaveConfigAsAnotherUser(const QString& field, const QString& value);
};
