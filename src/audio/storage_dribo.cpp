/*
 * Lets the stored best score only rise: an equal or lower value is not written.
 */
#include "audio/storage_dribo.h"

namespace dribo {

int StorageDribo::GetScoreBest() {
  return GetInt(kScoreBest, 0);
}

void StorageDribo::SetScoreBest(int value) {
  if (GetScoreBest() < value) PutInt(kScoreBest, value);
}

}  // namespace dribo
