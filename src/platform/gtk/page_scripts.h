// Scripts the host injects at document start into the top frame of the app's own origin.
#pragma once

namespace noctavia::platform::gtk {

// Isolated world: the only code that can reach the "noctavia" message handler. It answers
// "noctavia:invoke" events from the host object below, whose detail is a flat JSON text holding
// the call's number and the call's own JSON text; strings cross script worlds unchanged. The
// call's text goes to the host unread, so no nesting in it is ever parsed here, and every call
// that has a number gets a reply, whatever the host or the handler does.
inline constexpr const char* kBridgeWorldScript = R"JS((() => {
  const handler = window.webkit.messageHandlers.noctavia;
  const reply = (id, message) => window.dispatchEvent(
    new CustomEvent('noctavia:reply', { detail: JSON.stringify({ id, ...message }) }));
  const fail = (id, error) => reply(id, { ok: false, error: String((error && error.message) || error) });
  window.addEventListener('noctavia:invoke', (event) => {
    let id, call;
    try { ({ id, call } = JSON.parse(event.detail)); } catch { return; }  // no caller is waiting
    if (typeof id !== 'number') return;
    if (typeof call !== 'string') return fail(id, 'malformed invoke call');
    let sent;
    try { sent = handler.postMessage(call); } catch (error) { return fail(id, error); }
    sent.then((value) => {
      try { reply(id, { ok: true, value: value === undefined || value === null ? null : JSON.parse(value) }); }
      catch (error) { fail(id, error); }
    }, (error) => fail(id, error));
  });
})();)JS";

// Page world: the host bridge object the UI calls, `window.__NOCTAVIA_HOST__.invoke(cmd, args)`.
// Every call settles: arguments that cannot be written as JSON, or whose text is larger than the
// host accepts, are refused here at once. The built-ins it needs are taken before any page script
// runs, so a page that replaces them cannot make a call hang.
inline constexpr const char* kHostObjectScript = R"JS((() => {
  if (window.__NOCTAVIA_HOST__) return;
  const MAX_CALL_TEXT = 2 * 1024 * 1024;
  const { parse, stringify } = JSON;
  const dispatch = EventTarget.prototype.dispatchEvent.bind(window);
  const Custom = CustomEvent;
  let next = 1;
  const pending = new Map();
  window.addEventListener('noctavia:reply', (event) => {
    let message;
    try { message = parse(event.detail); } catch { return; }
    const call = message && pending.get(message.id);
    if (!call) return;
    pending.delete(message.id);
    if (message.ok) call.resolve(message.value); else call.reject(message.error);
  });
  const invoke = (cmd, args = {}, _options) => new Promise((resolve, reject) => {
    let call;
    try { call = stringify({ cmd: String(cmd), args }); } catch (error) {
      return reject(`invalid args for command ${String(cmd)}: ${String((error && error.message) || error)}`);
    }
    if (call.length > MAX_CALL_TEXT) return reject(`invoke call refused: its text is longer than ${MAX_CALL_TEXT} characters`);
    const id = next++;
    pending.set(id, { resolve, reject });
    dispatch(new Custom('noctavia:invoke', { detail: stringify({ id, call }) }));
  });
  Object.defineProperty(window, '__NOCTAVIA_HOST__', { value: Object.freeze({ invoke }) });
})();)JS";

// Page world: sends qualifying link clicks to the opener. Registered on window in the bubble
// phase, so it runs after the handlers of the clicked element and its ancestors.
inline constexpr const char* kLinkInterceptionScript = R"JS(window.addEventListener('click', (event) => {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
  const link = event.composedPath().find((node) => node && node.nodeName === 'A');
  if (!link || !link.href) return;
  if (!(link.target === '_blank' || event.ctrlKey || event.shiftKey)) return;
  let url;
  try { url = new URL(link.href); } catch { return; }
  if (!['http:', 'https:', 'mailto:', 'tel:'].includes(url.protocol)) return;
  event.preventDefault();
  window.__NOCTAVIA_HOST__.invoke('plugin:opener|open_url', { url: url.href }).catch(() => {});
});)JS";

}  // namespace noctavia::platform::gtk
