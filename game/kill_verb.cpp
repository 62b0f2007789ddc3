/*
 * Sets a weapon's kill verb to the text its block's key names, or to the default text when the
 * block or key is absent.
 */
#include "game/kill_verb.h"

#include <cstring>

#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

void WeaponKillVerb(WeaponDef* weapon, qRdrNode* block) {
  if (weapon == nullptr) return;
  const char* key = block != nullptr ? qRdrGetString(block, "KILL_VERB") : nullptr;
  const char* text = key != nullptr ? qLocGetTextByKey(key) : qLocGetText(TEXT_KILL_VERB_DEFAULT);
  weapon->killVerb[0] = '\0';
  // The field was emptied above, so this copies from its start; longer text is cut and still ends
  // in a zero.
  if (text != nullptr) std::strncat(weapon->killVerb, text, QWEP_KILL_VERB_SIZE - 1);
}
