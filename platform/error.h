#pragma once

#include <string>

#include "platform/ns_object.h"
#include "platform/value.h"

namespace mac {

// A failure reported by a platform call.
class NSError : public NSObject {
 public:
  NSError(std::string domain, long code, Value::Dictionary userInfo)
      : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}
  const std::string& domain() const { return domain_; }
  long code() const { return code_; }
  const Value::Dictionary& userInfo() const { return userInfo_; }
  // The default printed form: Error Domain=D Code=N "message" UserInfo={...}
  std::string description() const override;

 private:
  std::string domain_;
  long code_;
  Value::Dictionary userInfo_;
};

}  // namespace mac
