// A scripted HTTP server on 127.0.0.1 standing in for the feed's two services in tests: each
// path answers as the test says, and every request is recorded. Plain JavaScript because the
// project carries no Node type declarations.
import { createServer } from 'node:http';

/** Answers with `body` as it is; the page under test lives on another origin, so CORS allows it. */
export const answer = (status, type, body) => (response) => {
  response.writeHead(status, { 'content-type': type, 'access-control-allow-origin': '*' });
  response.end(body);
};
export const json = (value, status = 200) => answer(status, 'application/json', JSON.stringify(value));
export const text = (body, status = 200) => answer(status, 'text/plain; charset=utf-8', body);
/** Sends `body` in pieces with no declared length, as a streaming server does. */
export const streamed = (body, status = 200) => (response) => {
  response.writeHead(status, { 'content-type': 'application/json', 'access-control-allow-origin': '*' });
  for (let at = 0; at < body.length; at += 65536) response.write(body.slice(at, at + 65536));
  response.end();
};
/** Sends data for as long as the client reads; `sent` counts the bytes it took. */
export function endless() {
  const reply = (response) => {
    response.writeHead(200, { 'content-type': 'application/json', 'access-control-allow-origin': '*' });
    const piece = ' '.repeat(65536);
    let open = true;
    response.once('close', () => (open = false));
    const pump = () => {
      while (open && response.write(piece)) reply.sent += piece.length;
      if (open) response.once('drain', pump);
    };
    pump();
  };
  reply.sent = 0;
  return reply;
}
/** Never answers: the client has to give up by itself. */
export const silent = () => {};
/** Answers with `reply` once `gate` has settled. */
export const after = (gate, reply) => (response) => void gate.then(() => reply(response));

/** Starts the server on an ephemeral port; resolves once it listens. */
export function startLoopbackServer() {
  let replies = {};
  let waiters = [];
  const requests = [];

  const server = createServer((request, response) => {
    requests.push({ method: request.method ?? '', url: request.url ?? '', headers: request.headers });
    waiters = waiters.filter((waiter) => (requests.length >= waiter.count ? (waiter.resolve(), false) : true));
    const { pathname } = new URL(request.url ?? '/', 'http://127.0.0.1');
    (replies[pathname] ?? text('not found', 404))(response);
  });

  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        origin: `http://127.0.0.1:${server.address().port}`,
        requests,
        route(byPath) {
          replies = { ...byPath };
        },
        reset() {
          replies = {};
          waiters = [];
          requests.length = 0;
        },
        whenRequests(count) {
          return new Promise((done) => {
            if (requests.length >= count) done();
            else waiters.push({ count, resolve: done });
          });
        },
        close() {
          // Requests held open by `silent` or `after` must not keep the server alive.
          server.closeAllConnections();
          return new Promise((done) => server.close(() => done()));
        },
      });
    });
  });
}
