// Records that describe one object twice, or an object and a part of it: a galaxy and its central
// black hole, a cluster and its black hole, a star and its planet or companion, bodies that share a
// host galaxy, a mission and the sample it returned. The content checker holds each pair to one figure.
import type { SharedObject } from './checks';

const SAME_SYSTEM: [string, string][] = [
  ['Distance from Earth', 'Distance from Earth'],
  ['Constellation', 'Constellation'],
];
const IN_THE_LMC: [string, string][] = [['Distance from Earth', 'Distance from Earth']];

export const SHARED_OBJECTS: SharedObject[] = [
  // One body filed in two classes: each shared label carries the same value.
  { a: 'planets/ceres', b: 'asteroids/ceres', same: { except: ['Type'] } },
  { a: 'planets/vesta', b: 'asteroids/vesta', same: { except: ['Type'] } },
  { a: 'planets/pallas', b: 'asteroids/pallas', same: { except: ['Type'] } },

  // Galaxies and clusters with their central black holes.
  { a: 'galaxies/milkyway', b: 'blackholes/sagittariusa', facts: [['Central black hole', 'Mass'], ['summary', 'Distance from Earth']] },
  { a: 'galaxies/m87', b: 'blackholes/messier87', facts: [['Central black hole', 'Mass'], ...SAME_SYSTEM] },
  { a: 'clusters/phoenix', b: 'blackholes/phoenix', facts: [['Redshift', 'Redshift'], ...SAME_SYSTEM] },

  // Stars with their planets and companions.
  { a: 'stars/proxima', b: 'planets/proximab', facts: SAME_SYSTEM },
  { a: 'stars/trappist1', b: 'planets/trappist1e', facts: SAME_SYSTEM },
  { a: 'stars/sirius', b: 'stars/siriusb', facts: [['Companion star', 'Orbital period'], ['summary', 'Orbital period'], ...SAME_SYSTEM] },
  { a: 'stars/alphacentaurib', b: 'stars/alphacentauria', facts: [['summary', 'Orbital period'], ...SAME_SYSTEM] },
  { a: 'stars/procyonb', b: 'stars/procyona', facts: SAME_SYSTEM },

  // A star inside a cluster, a nebula and its cluster, a remnant and its pulsar.
  { a: 'stars/teide1', b: 'clusters/pleiades', facts: SAME_SYSTEM },
  { a: 'clusters/orioncluster', b: 'other/orion', facts: SAME_SYSTEM },
  { a: 'other/crabpulsar', b: 'other/crab', facts: SAME_SYSTEM },
  { a: 'other/sn1054', b: 'other/crab', facts: SAME_SYSTEM },

  // Objects of the Large Magellanic Cloud, at the one distance of their galaxy.
  { a: 'blackholes/lmcx3', b: 'blackholes/lmcx1', facts: IN_THE_LMC },
  { a: 'other/sgr0525', b: 'blackholes/lmcx1', facts: IN_THE_LMC },
  { a: 'other/sn1987a', b: 'blackholes/lmcx1', facts: IN_THE_LMC },
  { a: 'stars/r136a1', b: 'blackholes/lmcx1', facts: IN_THE_LMC },

  // A body and its moons, a mission and its target.
  { a: 'moons/s2025u1', b: 'planets/uranus', facts: [['summary', 'Moons']] },
  { a: 'asteroids/bennu', b: 'spacecrafts/osirisrex', facts: [['summary', 'Samples returned']] },
  { a: 'spacecrafts/minerva2', b: 'spacecrafts/hayabusa2', facts: [['Destination', 'Destination']] },
];
