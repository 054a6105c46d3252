/**
 * False when the host asks for the console without the boot video: it loads the document so
 * after the web process died twice in a short while, most likely in a broken media stack.
 */
export function bootVideoWanted(search: string = globalThis.location?.search ?? ''): boolean {
  return new URLSearchParams(search).get('boot-video') !== 'off';
}
