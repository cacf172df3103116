#include "Schema.h"
#include "fb/Connection.h"

namespace core {

void createSchema(fb::Connection& connection)
{
    connection.executeScript(schemaSql());
}

} // namespace core
