#pragma once
// The field for a page's URL segment: at most 80 characters, rewritten on
// every change into the legal form (lower case, blanks as "-", only letters,
// digits and "-", no runs of "-"), the caret kept where the user typed.

#include <QLineEdit>

class TUrlSegmentEdit : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 80;

    explicit TUrlSegmentEdit(QWidget* parent = nullptr);

private:
    bool Cleaning = false;
    void Clean();
};
