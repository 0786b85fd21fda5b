/*
 * Counts listener ids up from 1; 0 marks an empty Connection.
 */
#include "platform/Event.h"

namespace Platform::Detail {

ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

} // namespace Platform::Detail
