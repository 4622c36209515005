// ArrivalWindow: a ring indexed by sequence, so no fragment is ever searched for.
#include "ArrivalWindow.h"

const Packet* ArrivalWindow::at(int32_t sequence) const {
    if (count == 0) return nullptr;
    const Packet* p = slots[slotOf(sequence)].get();
    return p && p->sequence == sequence ? p : nullptr;
}

void ArrivalWindow::put(std::unique_ptr<Packet> fragment) {
    if (slots.empty()) slots.resize(kSize);
    const int32_t sequence = fragment->sequence;
    std::unique_ptr<Packet>& slot = slots[slotOf(sequence)];
    if (slot) {   // only a caller that let the ring fall behind gets here: the old one goes
        count -= 1;
        byteCount -= slot->getLength();
    }
    byteCount += fragment->getLength();
    slot = std::move(fragment);
    count += 1;
    if (sequence > top) top = sequence;
}

std::unique_ptr<Packet> ArrivalWindow::take(int32_t sequence) {
    if (!has(sequence)) return nullptr;
    std::unique_ptr<Packet> p = std::move(slots[slotOf(sequence)]);
    count -= 1;
    byteCount -= p->getLength();
    if (count == 0) top = 0;
    return p;
}

void ArrivalWindow::clear() {
    for (auto& slot : slots) slot.reset();
    count = 0;
    top = 0;
    byteCount = 0;
}
