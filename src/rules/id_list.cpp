#include "rules/id_list.h"

#include "rules/number_conversion.h"

namespace vestaro {

IdSet parseIdList(std::string_view text) {
    IdSet ids;
    forEachIdPiece(idListBody(text),
                   [&ids](std::string_view piece) { ids.insert(convertNumber(piece)); });
    return ids;
}

}  // namespace vestaro
