#include "checkout/ShopTools.h"

#include "books/CashBook.h"
#include "books/Receipts.h"
#include "checkout/LineEngine.h"
#include "checkout/SalesScreenState.h"
#include "core/Numbers.h"
#include "core/ProgramLauncher.h"
#include "core/SiblingPrograms.h"
#include "core/Settings.h"
#include "core/Text.h"
#include "core/fb/Connection.h"
#include "core/fb/Error.h"
#include "session/Rights.h"
#include "ui/Prompter.h"

#include <QPointer>

namespace checkout {

ShopTools::ShopTools(fb::Connection& conn, core::Settings& settings, ui::Prompter& prompter, LineEngine& engine,
                     SalesScreenState& state, const session::LoggedInUser& user, std::function<void()> letGo,
                     QObject* parent)
    : QObject(parent), conn_(conn), settings_(settings), prompter_(prompter), engine_(engine), state_(state),
      user_(user), letGo_(std::move(letGo)), ownLauncher_(std::make_unique<core::DetachedLauncher>()),
      launcher_(ownLauncher_.get())
{
}

ShopTools::~ShopTools() = default;

void ShopTools::clearAndFocus()
{
    engine_.setBarcode(QString());
    Q_EMIT focusBarcode();
}

bool ShopTools::isThere(const QString& name, QString& path)
{
    path = settings_.programPath(name);
    if (launcher_->isThere(path))
        return true;
    // Said, and this program goes on as it was: nothing ends, nothing is minimised.
    prompter_.message(core::missingProgramText(name, path), QString(), ui::Icon::Warning);
    return false;
}

void ShopTools::backup()
{
    QString path;
    if (!isThere(QStringLiteral("backup"), path))
        return clearAndFocus();
    prompter_.message(QStringLiteral("Program kapatılacak Program açıken yedekleme yapılamaz"));
    // What leaving the screen stores is stored, and the database let go,
    // before the backup program starts on it.
    letGo_();
    launcher_->start(path, {});
    Q_EMIT quitRequested();
}

void ShopTools::shelfLabels()
{
    QString path;
    if (!isThere(QStringLiteral("labels"), path))
        return clearAndFocus();
    // On the database this screen sells from. A file of this computer is
    // opened by one program at a time: the screen lends it to the label
    // program (or says why it cannot) and takes it back when that ends.
    const QString database = conn_.params().path;
    const bool lend = lend_ && conn_.isAttached() && !fb::isServerPath(database);
    if (lend && !lend_())
        return;
    prompter_.message(QStringLiteral("program minimize edilecek simge durumunda olacak "));
    Q_EMIT minimiseRequested();
    const QStringList arguments = core::labelArguments(settings_, path, database);
    if (!lend) {
        launcher_->start(path, arguments);
        return;
    }
    const QPointer<ShopTools> self(this);
    if (!launcher_->startWatched(path, arguments, [self] {
            if (self)
                self->takeBack_();
        }))
        takeBack_();
}

void ShopTools::assistant()
{
    QString path;
    if (isThere(QStringLiteral("assistant"), path))
        launcher_->start(path, {});
    Q_EMIT focusBarcode();
}

void ShopTools::depositRefund()
{
    const double amount = core::Numbers::instance().read(
        prompter_.input(QStringLiteral("Depozito alımı"), QStringLiteral("Ödenen Miktar")));
    if (amount == 0) {
        prompter_.message(QStringLiteral("gecersiz bir deger girdiniz işlem iptal edilecek"));
        return clearAndFocus();
    }
    const QDate day = engine_.workingDate();
    const QString cashier = core::text::cut(user_.userName, 20);
    try {
        conn_.work([&] {
            books::CashBook cash(conn_);
            cash.appendMove({day.startOfDay(), amount, QStringLiteral("cıkıs"), QStringLiteral("depozito alımı"),
                             cashier, QString()});
            // The current cash-book row, changed in place and in the database.
            cash.payOut(amount);
            books::Receipts(conn_).append({engine_.receiptNumber(), day, amount, QStringLiteral("depozito alımı"),
                                           QStringLiteral("cikis"), std::nullopt, cashier});
        });
        state_.readBand();
    } catch (const fb::Error& e) {
        prompter_.message(e.message(), {}, ui::Icon::Error);
    }
    clearAndFocus();
    Q_EMIT stateChanged();
}

} // namespace checkout
