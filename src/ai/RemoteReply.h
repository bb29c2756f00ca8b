#pragma once

#include "ai/AIHttpClient.h"
#include "ai/AIOutcome.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// What the two remote chat APIs share in reading a reply.
namespace RemoteReply {

// The bytes as text when they are well-formed UTF-8, else the empty text.
QString utf8OrEmpty(const QByteArray &bytes);
// Trims white space; a text that then opens with a code fence loses every fence line.
QString stripFences(const QString &text);
// The text of a 200 reply, and whether the service stopped it at its token limit.
struct Text
{
    QString text;
    bool cut = false;
};

// What a chat reply the service cut short ends with, so the chat shows it was cut.
QString cutMark();

// Why a reply can't be read, in this order: no HTTP response, 401, 429 (a used-up quota in the
// service's words, else rate limited), anything but 200 (its status and the service's own
// message, or the front of a body that holds none; a 404 about the model also names
// `modelSetting`), a 200 whose body is not UTF-8 (an invalid response, never an empty answer).
// None for a readable 200.
std::optional<AIError> failureOf(const AIHttpClient::Reply &reply, const QString &modelSetting);
// A request body: the object as compact JSON.
QByteArray compactJson(const QJsonObject &object);

} // namespace RemoteReply
