/*
 * Keeps one password in the desktop's secret service through libsecret's synchronous calls. The
 * options' schema name, attribute and slot identify the item, so load, store and erase must be
 * given the same ones to meet on it. Each operation builds the schema afresh and collects any
 * GError in a Failure. Errors end as a log line and an empty or false result, not as exceptions.
 */
#include <libsecret/secret.h>

#include "engine/credentials.hpp"
#include "engine/log.hpp"

namespace pq::engine {

namespace {

// Our one item: a schema with one text attribute, named by the options.
SecretSchema schema_of(const SecretServiceOptions& options) {
    // The schema borrows the strings of `options`, which must outlive it. Zero-initialising it
    // leaves a null name after our one attribute, which ends the list for libsecret.
    SecretSchema schema{};
    schema.name = options.schema.c_str();
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0] = {options.attribute.c_str(), SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
}

// Takes ownership of a GError and frees it on every path.
class Failure {
public:
    Failure() = default;
    ~Failure() {
        if (error_ != nullptr) g_error_free(error_);
    }
    Failure(const Failure&) = delete;
    Failure& operator=(const Failure&) = delete;
    // GLib expects a null error on entry, so one Failure serves one call.
    GError** out() { return &error_; }
    explicit operator bool() const { return error_ != nullptr; }
    std::string message() const { return error_ != nullptr && error_->message != nullptr ? error_->message : "unknown"; }

private:
    GError* error_ = nullptr;
};

// Our item's password, or null when there is none or the lookup failed (see `failure`).
// The caller frees it with secret_password_free, which wipes it.
gchar* look_up(const SecretServiceOptions& options, Failure& failure) {
    const SecretSchema schema = schema_of(options);
    // The attribute names and values are variadic arguments, and the closing nullptr ends them.
    return secret_password_lookup_sync(&schema, nullptr, failure.out(), options.attribute.c_str(),
                                       options.slot.c_str(), nullptr);
}

}  // namespace

SecretServiceStore::SecretServiceStore(SecretServiceOptions options) : options_(std::move(options)) {}

bool SecretServiceStore::answers(const SecretServiceOptions& options) {
    Failure failure;
    // An empty lookup still counts as an answer: only a GError makes the result false.
    if (gchar* found = look_up(options, failure)) secret_password_free(found);
    return !failure;
}

std::optional<std::string> SecretServiceStore::load() {
    Failure failure;
    gchar* found = look_up(options_, failure);
    // The error is tested before the null pointer because look_up returns null in both cases. A
    // missing item is normal and is not logged.
    if (failure) {
        Log::warning("the secret service did not give the remembered password: " + failure.message());
        return std::nullopt;
    }
    if (found == nullptr) return std::nullopt;
    std::string password(found);
    secret_password_free(found);  // wipes it
    return password;
}

bool SecretServiceStore::store(std::string_view password) {
    const SecretSchema schema = schema_of(options_);
    // A string_view need not end in a zero byte, which the C interface needs, hence the copy.
    const std::string text(password);
    Failure failure;
    const gboolean stored =
        secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, options_.label.c_str(), text.c_str(), nullptr,
                                   failure.out(), options_.attribute.c_str(), options_.slot.c_str(), nullptr);
    if (failure || !stored) {
        Log::error("password not remembered by the secret service: " + failure.message());
        return false;
    }
    return true;
}

bool SecretServiceStore::erase() {
    const SecretSchema schema = schema_of(options_);
    Failure failure;
    // The returned flag only tells whether something was removed. Erasing an item that does not
    // exist therefore succeeds, and only a GError is a failure.
    secret_password_clear_sync(&schema, nullptr, failure.out(), options_.attribute.c_str(), options_.slot.c_str(),
                               nullptr);
    if (failure) {
        Log::error("remembered password not forgotten by the secret service: " + failure.message());
        return false;
    }
    return true;
}

}  // namespace pq::engine
