#pragma once

#include <cstdint>
#include <string>

#include "engine/storage/Json.h"

// Where the IP-lookup service places the device.
struct AddressData {
  std::string country;
  std::string province;
  std::string city;
  std::string ip;
  std::int64_t server_time = 0;
};
ENGINE_JSON_RECORD(AddressData, country, province, city, ip, server_time)

// The IP-lookup service's reply to "/getIp".
struct AddressResponseBody {
  int code = 0;
  AddressData data;
};
ENGINE_JSON_RECORD(AddressResponseBody, code, data)
