/** How one path answers; made by the helpers below. */
export type Reply = (response: unknown) => void;

export interface SeenRequest {
  method: string;
  /** Path and query, as sent. */
  url: string;
  headers: Record<string, string | string[] | undefined>;
}

export interface LoopbackServer {
  /** "http://127.0.0.1:<port>", without a closing slash. */
  origin: string;
  /** Every request since the start or the last `reset`, in arrival order. */
  requests: SeenRequest[];
  /** Sets how each path answers; other paths get 404. */
  route(byPath: Record<string, Reply>): void;
  reset(): void;
  /** Settles once `count` requests have arrived since the last `reset`. */
  whenRequests(count: number): Promise<void>;
  close(): Promise<void>;
}

export function answer(status: number, type: string, body: string): Reply;
export function json(value: unknown, status?: number): Reply;
export function text(body: string, status?: number): Reply;
export function streamed(body: string, status?: number): Reply;
export function endless(): Reply & { sent: number };
export const silent: Reply;
export function after(gate: Promise<unknown>, reply: Reply): Reply;
export function startLoopbackServer(): Promise<LoopbackServer>;
