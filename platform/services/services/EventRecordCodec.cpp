/*
 * Encodes events as a varint length followed by a nanopb EventRecord, and decodes them back.
 * Strings reach nanopb through callbacks that hold only a pointer to a std::string, which must
 * outlive the encode. Parameters are encoded as one submessage per dictionary entry. recordAt
 * reads and bounds a length, decodes the message, then encodes the event again and accepts the
 * record only when the bytes match exactly.
 */
#include "services/EventRecordCodec.h"

#include "event_record.pb.h"

#include <pb_decode.h>
#include <pb_encode.h>

#include <algorithm>
#include <string>

namespace services {

namespace {

using foundation::Dictionary;
using foundation::Value;

// Writes the field's tag and the string's bytes; arg must point at a std::string alive until
// encoding returns.
bool encodeText(pb_ostream_t* stream, const pb_field_t* field, void* const* arg) {
    const auto* text = static_cast<const std::string*>(*arg);
    return pb_encode_tag_for_field(stream, field) &&
           pb_encode_string(stream, reinterpret_cast<const pb_byte_t*>(text->data()), text->size());
}

// Only the address is stored, so text must outlive every encode that uses this callback. The
// const_cast only fits the void* slot; encodeText reads the string as const.
void setText(pb_callback_t& callback, const std::string& text) {
    callback.funcs.encode = encodeText;
    callback.arg = const_cast<std::string*>(&text);
}

// Fills the value fields of `parameter`; `scratch` keeps the text of values kept as descriptions.
void setValue(services_EventParameter& parameter, const Value& value, std::string& scratch) {
    const auto& v = value.storage();
    if (auto* s = std::get_if<std::string>(&v)) {
        setText(parameter.string_value, *s);
    } else if (auto* i = std::get_if<std::int64_t>(&v)) {
        parameter.has_integer_value = true;
        parameter.integer_value = *i;
    } else if (auto* d = std::get_if<double>(&v)) {
        parameter.has_double_value = true;
        parameter.double_value = *d;
    } else if (auto* f = std::get_if<float>(&v)) {
        parameter.has_float_value = true;
        parameter.float_value = *f;
    } else if (auto* b = std::get_if<bool>(&v)) {
        parameter.has_bool_value = true;
        parameter.bool_value = *b;
    } else {
        // A decoded record therefore returns such a value as text, not as its original kind.
        scratch = value.description();
        setText(parameter.string_value, scratch);
    }
}

// Called for the repeated parameters field; each entry is tagged and written as one submessage.
// The submessage encoder runs the callbacks once to size and once to write, so key and scratch
// must stay in scope for the whole call.
bool encodeParameters(pb_ostream_t* stream, const pb_field_t* field, void* const* arg) {
    const auto* parameters = static_cast<const Dictionary*>(*arg);
    for (const auto& [key, value] : *parameters) {
        services_EventParameter parameter = services_EventParameter_init_zero;
        std::string scratch;
        setText(parameter.key, key);
        setValue(parameter, value, scratch);
        if (!pb_encode_tag_for_field(stream, field) || !pb_encode_submessage(stream, services_EventParameter_fields, &parameter))
            return false;
    }
    return true;
}

// Sizes the string to the field's remaining bytes and reads them all. A field seen twice replaces
// the earlier text.
bool decodeText(pb_istream_t* stream, const pb_field_t*, void** arg) {
    auto* text = static_cast<std::optional<std::string>*>(*arg);
    text->emplace(stream->bytes_left, '\0');
    return pb_read(stream, reinterpret_cast<pb_byte_t*>((*text)->data()), (*text)->size());
}

bool decodeParameter(pb_istream_t* stream, const pb_field_t*, void** arg) {
    auto* parameters = static_cast<Dictionary*>(*arg);
    std::optional<std::string> key;
    std::optional<std::string> text;
    services_EventParameter parameter = services_EventParameter_init_zero;
    parameter.key.funcs.decode = decodeText;
    parameter.key.arg = &key;
    parameter.string_value.funcs.decode = decodeText;
    parameter.string_value.arg = &text;
    // A parameter without a key makes the whole record fail to decode.
    if (!pb_decode(stream, services_EventParameter_fields, &parameter) || !key) return false;
    // With no value field, the Value stays default. When several are set, the string wins, then
    // integer, double, float and bool.
    Value value;
    if (text) value = Value(std::move(*text));
    else if (parameter.has_integer_value) value = Value(static_cast<long long>(parameter.integer_value));
    else if (parameter.has_double_value) value = Value(parameter.double_value);
    else if (parameter.has_float_value) value = Value(parameter.float_value);
    else if (parameter.has_bool_value) value = Value(parameter.bool_value);
    (*parameters)[std::move(*key)] = std::move(value);
    return true;
}

// Reads a varint at `at`; nothing when the bytes end first or it is longer than ten bytes.
std::optional<std::uint64_t> readLength(std::span<const std::uint8_t> bytes, std::size_t& at) {
    std::uint64_t value = 0;
    // Ten groups of seven bits cover 64, and shift reaches 70 only after ten bytes with the top
    // bit set. For example, 0xAC 0x02 gives 44 + 2·128 = 300 and moves at by two; at also moves
    // when no varint is found.
    for (int shift = 0; shift < 70 && at < bytes.size(); shift += 7) {
        std::uint8_t byte = bytes[at++];
        value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return value;
    }
    return std::nullopt;
}

}  // namespace

bool EventRecordCodec::append(foundation::Nanos time, std::string_view name, const Dictionary& parameters,
                              std::vector<std::uint8_t>& out) {
    // A copy, because setText needs a std::string that lives through the encode.
    std::string nameText(name);
    services_EventRecord record = services_EventRecord_init_zero;
    setText(record.name, nameText);
    record.has_time_nanos = true;
    record.time_nanos = time;
    record.parameters.funcs.encode = encodeParameters;
    record.parameters.arg = const_cast<Dictionary*>(&parameters);

    std::size_t size = 0;
    // Ten bytes, the most a 64-bit varint takes, count against the limit even when the real length
    // is shorter.
    if (!pb_get_encoded_size(&size, services_EventRecord_fields, &record) || size + 10 > kMaxRecordBytes) return false;
    std::size_t start = out.size();
    // A 300-byte message takes a two-byte length, so out grows by 310 here and is trimmed back to
    // 302 below.
    out.resize(start + size + 10);  // room for the length varint
    pb_ostream_t stream = pb_ostream_from_buffer(out.data() + start, out.size() - start);
    pb_encode_varint(&stream, size);
    pb_encode(&stream, services_EventRecord_fields, &record);
    out.resize(start + stream.bytes_written);
    return true;
}

// The name and parameters come through the callbacks. A message without a name is not a record,
// and an unset time reads as zero.
std::optional<Event> EventRecordCodec::decode(std::span<const std::uint8_t> message) {
    Event event;
    std::optional<std::string> name;
    services_EventRecord record = services_EventRecord_init_zero;
    record.name.funcs.decode = decodeText;
    record.name.arg = &name;
    record.parameters.funcs.decode = decodeParameter;
    record.parameters.arg = &event.parameters;
    pb_istream_t stream = pb_istream_from_buffer(message.data(), message.size());
    if (!pb_decode(&stream, services_EventRecord_fields, &record) || !name) return std::nullopt;
    event.name = std::move(*name);
    event.time = record.time_nanos;
    return event;
}

EventRecordCodec::RecordAt EventRecordCodec::recordAt(std::span<const std::uint8_t> bytes, std::size_t at, Event* event) {
    using Kind = RecordAt::Kind;
    std::size_t body = at;
    auto length = readLength(bytes, body);
    // With no varint, the record is cut short only when the bytes ran out within its first ten
    // bytes, and damaged otherwise. One byte 0x85 at the very end is cut short, while ten bytes
    // all with the top bit set are damaged.
    if (!length) return {body - at < 10 && body == bytes.size() ? Kind::cutShort : Kind::damaged};
    // Written as a subtraction so a length near 2^64 cannot overflow; body - at is at most 10, so
    // the subtraction cannot underflow.
    if (*length == 0 || *length > kMaxRecordBytes - (body - at)) return {Kind::damaged};
    if (*length > bytes.size() - body) return {Kind::cutShort};
    const auto message = bytes.subspan(body, *length);
    auto decoded = decode(message);
    if (!decoded) return {Kind::damaged};
    // Written by this codec, or damage that happens to decode (a wrong length swallowing what follows).
    std::vector<std::uint8_t> again;
    again.reserve(message.size() + 10);
    // The re-encoding is compared with everything from the length byte on. Any difference,
    // including a longer or shorter varint for the same length, makes the record damaged.
    if (!append(decoded->time, decoded->name, decoded->parameters, again) ||
        !std::equal(again.begin(), again.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(body + *length)))
        return {Kind::damaged};
    if (event) *event = std::move(*decoded);
    // The size counts the length varint as well as the message.
    return {Kind::sound, body + *length - at};
}

}  // namespace services
