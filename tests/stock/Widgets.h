#pragma once
// Finding a window's widgets by object name in the stock window tests.

#include <QWidget>

namespace {

// The child of `w` named `name`; the test stops when there is none.
template <typename T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("no %s", name);
    return c;
}

} // namespace
