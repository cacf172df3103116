#pragma once
// The till's copy of the server's products: STOK of the till's own database
// (docs/architecture.md, "When the server is away"), which the sale looks
// its scans up in while the server cannot be reached. Every column is
// copied, so barcodes, scale codes, names, prices, VAT, the sale type and the
// carcass read there as on the server. The only writer of the copy.
//
//     books::ProductCopy copy(server, local);
//     copy.refresh(); // every 30 s while the server answers

#include <QString>

namespace fb {
class Connection;
}

namespace books {

class ProductCopy {
public:
    ProductCopy(fb::Connection& server, fb::Connection& local) : server_(server), local_(local) {}

    struct Changes {
        int added = 0;
        int changed = 0;
        int removed = 0;
        int total = 0; // products in the copy after the refresh
    };
    // Reads every product of the server (in its reading transaction) and
    // brings the copy to it in one unit of work of the local database:
    // products added or changed on the server are written, products gone are
    // deleted, the others left alone. A server that cannot be reached fails
    // with fb::Error (ConnectionLost), the copy left as it was.
    Changes refresh();

private:
    fb::Connection& server_;
    fb::Connection& local_;
};

} // namespace books
