#include "checkout/Closing.h"

#include "books/CashBook.h"
#include "books/Receipts.h"

#include "core/Clock.h"
#include "checkout/LineEngine.h"
#include "ui/Prompter.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "core/fb/Statement.h"


namespace checkout {

namespace {

const QString kPrintOn = QStringLiteral("basılsın");
const QString kPrintOff = QStringLiteral("basılmasın");

} // namespace

const QString& Closing::kLockMessage = books::CashBook::kLockMessage;

Closing::Closing(LineEngine& engine) : engine_(engine) {}

Closing::~Closing() = default;

void Closing::setPrinter(ReceiptPrinter& printer)
{
    printer_ = &printer;
}

void Closing::setScalePort(ScalePort& port)
{
    scale_ = &port;
}

fb::Connection& Closing::connection() const
{
    return engine_.connection();
}

QString Closing::printSwitch() const
{
    return print_ ? kPrintOn : kPrintOff;
}

void Closing::setPrintSwitch(bool on)
{
    print_ = on;
}

void Closing::suspendForPrint()
{
    if (print_)
        scale_->suspend();
}

void Closing::endClosing()
{
    if (reconnect_ == u"1")
        scale_->reopen();
}

bool Closing::run(const std::function<void()>& work)
{
    pending_ = false;
    try {
        connection().work(work);
    } catch (const fb::Error& e) {
        pending_ = false;
        // Rolled back: the lines are read again as the database holds them.
        // With the connection gone there is nothing to read; they stand as
        // they were, and the one message says why.
        if (!e.isConnectionLost())
            engine_.reloadLines();
        engine_.prompter().message(e.message(), {}, ui::Icon::Error);
        return false;
    }
    if (pending_) {
        pending_ = false;
        // The receipt kept the number its first line took; the next one takes its own.
        engine_.receiptEnded();
        engine_.linesClosed();
        engine_.setQuantity(QString());
        engine_.clearProductPanel();
        engine_.setBarcode(QString());
        Q_EMIT engine_.focusBarcode();
    }
    return true;
}

CashBalances Closing::lockLatestCash()
{
    return books::CashBook(connection()).latest();
}

qint64 Closing::appendCashRow(const CashRow& row)
{
    return books::CashBook(connection()).append(row, engine_.receiptNumber());
}

qint64 Closing::appendSaleRow(const SaleRow& row)
{
    const qint64 id = books::Receipts(connection()).append(
        {engine_.receiptNumber(), engine_.workingDate(), row.amount, row.to, row.manner, row.vat, engine_.cashier()});
    if (afterSale_)
        afterSale_();
    return id;
}

void Closing::printReceipt(qint64 saleId)
{
    if (print_)
        printer_->print(connection(), saleId, engine_.receiptNumber());
}

void Closing::finishReceipt()
{
    engine_.openReceipt().removeAll();
    pending_ = true;
}

} // namespace checkout
