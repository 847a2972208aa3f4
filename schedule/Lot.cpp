#include "schedule/Lot.h"

void Lot_begin(Lot* lot, const Run_seam& seam)
{
    lot->seam = &seam;
    lot->next = Lot_batch;
    lot->failed = false;
}

uint32_t Lot_value(Lot* lot)
{
    if (lot->failed)
        return 0;
    if (lot->next == Lot_batch) {
        if (!lot->seam->Random(lot->seam->ctx, lot->value, Lot_batch)) {
            lot->failed = true;
            return 0;
        }
        lot->next = 0;
    }
    return lot->value[lot->next++];
}
