// Under node, a program of the WebAssembly build sees the environment it was started with, as a
// desktop program does (XDG_DATA_HOME keeps tests' stored values in their scratch folders).
Module.preRun = (Module.preRun || []).concat([function () {
  if (typeof process === 'object' && process.env) Object.assign(ENV, process.env);
}]);
