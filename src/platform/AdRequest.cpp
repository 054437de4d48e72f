/*
 * Each builder call stores its value in a typed field and also as a text line in items, then
 * returns the builder so that calls chain.
 */
#include "platform/AdRequest.h"

#include <cstdio>

using Builder = AdRequest::Builder;

Builder& Builder::AddTestDevice(const std::string& deviceId) {
    request_.testDevices.push_back(deviceId);
    request_.items.push_back("test device: " + deviceId);
    return *this;
}

Builder& Builder::AddKeyword(const std::string& keyword) {
    request_.keywords.push_back(keyword);
    request_.items.push_back("keyword: " + keyword);
    return *this;
}

Builder& Builder::SetGender(Gender gender) {
    // A repeated call overwrites the field but adds another line, so items keeps both values.
    request_.gender = gender;
    request_.items.push_back("gender: " + std::to_string(int(gender)));
    return *this;
}

Builder& Builder::SetBirthday(Date date) {
    request_.birthday = date;
    char text[16];
    // A date such as 2001-02-03 takes ten characters; snprintf cuts longer text to fit the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    request_.items.push_back(std::string("birthday: ") + text);
    return *this;
}

Builder& Builder::TagForChildDirectedTreatment(bool childDirected) {
    // Marks that a choice was made, so an explicit false differs from no call at all.
    request_.childDirectedTagged = true;
    request_.childDirected = childDirected;
    request_.items.push_back(std::string("child-directed: ") + (childDirected ? "true" : "false"));
    return *this;
}

Builder& Builder::AddExtra(const std::string& key, const std::string& value) {
    request_.extras.emplace_back(key, value);
    request_.items.push_back("extra: " + key + "=" + value);
    return *this;
}
