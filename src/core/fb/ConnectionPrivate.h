#pragma once
// Private to the connection's files (Connection.cpp and Units.cpp): what
// both need.

#include "core/fb/Client.h"

#include <QString>

namespace fb::detail {

// The message of an action whose attachment went (defined in Connection.cpp).
extern const QString kLost;

// Ends a transaction handle, whatever its state (defined in Units.cpp).
void letGo(Firebird::ITransaction*& t, bool commit) noexcept;

} // namespace fb::detail
