/*
 * Forwards to the document encoder, so export and save write identical bytes.
 */
#include "interchange/JsonExport.h"

#include "model/DocumentJson.h"

std::optional<QByteArray> exportJSON(const MindMap &map, QString *error)
{
    return DocumentJson::encode(map, error);
}
