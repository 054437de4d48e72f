#pragma once
#include <string>
#include <utility>
#include <vector>

// What an advertising request asks the network for. The builder records every call in the
// order it was made, so what a game sends is visible as it was sent.
struct AdRequest {
    enum class Gender { Unknown = 0, Male = 1, Female = 2 };
    struct Date {
        int year = 0, month = 0, day = 0;
        bool operator==(const Date&) const = default;
    };
    // One builder call, written as "<what>: <value>" (e.g. "keyword: game").
    std::vector<std::string> items;

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    Date birthday;
    bool childDirectedTagged = false;
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;

    class Builder;
};

class AdRequest::Builder {
  public:
    Builder& AddTestDevice(const std::string& deviceId);
    Builder& AddKeyword(const std::string& keyword);
    Builder& SetGender(Gender gender);
    Builder& SetBirthday(Date date);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    Builder& AddExtra(const std::string& key, const std::string& value);
    AdRequest Build() const { return request_; }

  private:
    AdRequest request_;
};
