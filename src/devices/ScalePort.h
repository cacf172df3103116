#pragma once
// The scale port around printing: a receipt printer on the same serial line
// (or one slow to answer) must not meet the scale's traffic, so a closing
// that prints suspends the scale's port first and has it reopened after.

namespace serial {

class ScalePort {
public:
    virtual ~ScalePort() = default;
    virtual void suspend() = 0; // closes the port before a receipt is printed
    virtual void reopen() = 0;  // opens it again after a closing
};

class NoScalePort : public ScalePort {
public:
    void suspend() override {}
    void reopen() override {}
};

} // namespace serial
