#pragma once
// Shows the busy pointer for its lifetime; restores it on every path out of
// the scope, exceptions included. Does nothing without a GUI application.

class THourglass
{
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    bool Active = false;
};
