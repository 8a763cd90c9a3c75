/*
 * Upper-cases a lower-case ASCII letter code in place, e.g. 97 becomes 65.
 */
#include "app/Module1.h"

namespace Module1 {

qint16 UpperCaseKey(qint16& keyAscii) {
    if (keyAscii >= 97 && keyAscii <= 122) {
        keyAscii = static_cast<qint16>(keyAscii - 32);
    }
    return keyAscii;
}

} // namespace Module1
