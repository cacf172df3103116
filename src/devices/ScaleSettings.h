#pragma once
// TAKAS, the scale's settings on the serial port, a row each (the column
// names are reused: ADI the row's name, KASIYER the speed, TOPTANCI the port,
// GRUBU the scale's type "CAS" or "TEM", BARKODNO the text that asks it): its
// only writer. The rows are shown and edited as a cached list; write() sends
// the changes as one unit of work.

#include <QString>
#include <memory>

namespace core {
class Dataset;
}
namespace fb {
class Connection;
}

namespace serial {

class ScaleSettings {
public:
    explicit ScaleSettings(fb::Connection& connection);
    ~ScaleSettings();

    core::Dataset& rows() const { return *rows_; }
    bool isOpen() const;
    void open(); // throws fb::Error when the table cannot be read
    void close();

    // The current row's values (empty when the rows are closed).
    QString baud() const;        // KASIYER
    QString portName() const;    // TOPTANCI
    QString type() const;        // GRUBU
    QString requestText() const; // BARKODNO

    // The current row in edit, or a first row when there is none.
    void edit();
    // The rows posted and written as one unit, then read again; throws on failure.
    void write();

private:
    fb::Connection& conn_;
    std::unique_ptr<core::Dataset> rows_;
};

} // namespace serial
